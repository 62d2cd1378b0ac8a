// The main window's menu bar shows the pixels of its last paint again while nothing it draws has
// changed. Through every change a bar goes through (an item highlighted, opened, disabled,
// renamed, added; colours, font, size, direction, the window's activation), it must show what a
// plain menu bar painted afresh shows, at whole display scales (where it keeps pixels) and at a
// fractional one (where it does not).

#include "guitest.h"
#include "keptpictures.h"
#include "widgets/menubar.h"
#include "widgets/textwidgets.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <functional>

using namespace altivane;

namespace {

QMenu *AddMenu(QMenuBar &bar, const QString &caption)
{
    QMenu *menu = bar.addMenu(caption);
    menu->addAction(QStringLiteral("項目"));
    return menu;
}

} // namespace

class MenuBarTest : public QObject
{
    Q_OBJECT

private slots:
    void keptPixelsFollowEveryChange_data() { testing::AddKeepingScales(); }
    void keptPixelsFollowEveryChange()
    {
        QFETCH(qreal, ratio);
        QWidget window;
        window.resize(420, 70);
        window.setFont(ProgramFont(9));
        auto *own = new MenuBar(&window);
        auto *fresh = new QMenuBar(&window);
        for (QMenuBar *bar : {static_cast<QMenuBar *>(own), fresh}) {
            bar->setGeometry(0, bar == own ? 0 : 35, 400, 24);
            for (const char *caption : {"ファイル(&F)", "編集(&E)", "ツール(&T)", "ヘルプ(&H)"})
                AddMenu(*bar, QString::fromUtf8(caption));
        }
        QWidget other; // takes the activation away from the window
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto both = [&](const std::function<void(QMenuBar &)> &change) {
            change(*own);
            change(*fresh);
        };
        const auto item = [](QMenuBar &bar, int index) { return bar.actions().at(index); };
        testing::CompareThroughChanges(*own, *fresh, ratio, {
            {"shown", [] {}},
            {"highlighted", [&] { both([&](QMenuBar &bar) { bar.setActiveAction(item(bar, 1)); }); }},
            {"closed", [&] { both([&](QMenuBar &bar) { item(bar, 1)->menu()->hide(); }); }},
            {"disabled", [&] { both([&](QMenuBar &bar) { item(bar, 2)->setEnabled(false); }); }},
            {"renamed", [&] { both([&](QMenuBar &bar) { item(bar, 0)->setText(QStringLiteral("設計(&D)")); }); }},
            {"added", [&] { both([&](QMenuBar &bar) { AddMenu(bar, QStringLiteral("表示(&V)")); }); }},
            {"hidden", [&] { both([&](QMenuBar &bar) { item(bar, 3)->setVisible(false); }); }},
            {"colours", [&] {
                 both([](QMenuBar &bar) {
                     QPalette colours = bar.palette();
                     colours.setColor(QPalette::Window, QColor(0xe8, 0xf0, 0xff));
                     colours.setColor(QPalette::ButtonText, QColor(0x20, 0x30, 0x80));
                     bar.setPalette(colours);
                 });
             }},
            {"font", [&] { both([](QMenuBar &bar) { bar.setFont(ProgramFont(12)); }); }},
            {"narrower", [&] { both([](QMenuBar &bar) { bar.resize(150, 24); }); }},
            {"wider", [&] { both([](QMenuBar &bar) { bar.resize(400, 26); }); }},
            {"bar disabled", [&] { both([](QMenuBar &bar) { bar.setEnabled(false); }); }},
            {"bar enabled", [&] { both([](QMenuBar &bar) { bar.setEnabled(true); }); }},
            {"right to left", [&] { both([](QMenuBar &bar) { bar.setLayoutDirection(Qt::RightToLeft); }); }},
            {"inactive window", [&] {
                 other.show();
                 other.activateWindow();
                 QTest::qWait(20);
             }},
            {"active window", [&] {
                 window.activateWindow();
                 QTest::qWait(20);
             }},
        }, 2);
        if (QTest::currentTestFailed())
            return;
        if (ratio == 1.0)
            QVERIFY(testing::SaveShot(&window, QStringLiteral("menubar")));
    }
};

ALTIVANE_TEST_MAIN(MenuBarTest)
#include "menubar_test.moc"
