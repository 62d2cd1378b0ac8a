// The keys of the Help and File menus on a real X server: F1 opens the help index through the
// opener, Ctrl+Q closes the main window with every other window and ends the event loop.

#include "app/mainwindow.h"
#include "fakes.h"
#include "guitest.h"

#include <QDir>
#include <QTest>

using namespace altivane;

class HelpKeysTest : public QObject
{
    Q_OBJECT
private slots:
    void F1AndCtrlQ()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("menu shortcuts need a real X server");
        testing::RecordingAssociation association;
        testing::ScriptedDialog dialog;
        Main window(association, dialog);
        const QString index = QDir::cleanPath(QStringLiteral(ALTIVANE_TEST_DATA "/../../Data/index.htm"));
        QList<QUrl> opened;
        window.SetHelpContents({index, [&opened](const QUrl &url, const std::function<void(const HelpOpening &)> &done) {
                                    opened << url;
                                    done({true, {}});
                                }});
        QWidget hiddenTool(nullptr, Qt::Window);
        hiddenTool.show();
        hiddenTool.hide();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(index)});

        QTimer::singleShot(0, &window, [&window] { QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier); });
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window.isVisible());
    }
};

ALTIVANE_TEST_MAIN(HelpKeysTest)
#include "help_xvfb_test.moc"
