// 目次 (F1): the help index reaches the browser through the opener, and a missing page or a
// browser that cannot start gives a message naming the page, with the design left as it was.

#include "app/help.h"
#include "app/mainwindow.h"
#include "fakes.h"
#include "guitest.h"
#include "io/datafolder.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace altivane;
using namespace altivane::testing;

namespace {

const QString SourceIndex = QDir::cleanPath(QStringLiteral(ALTIVANE_TEST_DATA "/../../Data/index.htm"));

} // namespace

class HelpTest : public QObject
{
    Q_OBJECT
private slots:
    void F1OpensTheIndexThroughTheOpener()
    {
        RecordingAssociation association;
        ScriptedDialog dialog;
        Main window(association, dialog);
        QList<QUrl> opened;
        window.SetHelpContents({SourceIndex, [&opened](const QUrl &url) {
                                    opened << url;
                                    return true;
                                }});
        QAction *contents = window.findChild<QAction *>(QStringLiteral("目次"));
        QCOMPARE(contents->shortcut(), QKeySequence(Qt::Key_F1));
        contents->trigger();
        contents->trigger(); // each time a new page in the browser
        QCOMPARE(opened, (QList<QUrl>{QUrl::fromLocalFile(SourceIndex), QUrl::fromLocalFile(SourceIndex)}));
    }

    void MissingOrUnopenedPageIsNamedAndTheDesignKept_data()
    {
        QTest::addColumn<bool>("pageExists");
        QTest::addColumn<bool>("browserStarts");
        QTest::addColumn<QString>("says");
        // The test program has no data folder beside it: the installed place is named.
        QTest::newRow("missing page") << false << true << QStringLiteral("が見つかりません");
        QTest::newRow("no browser") << true << false << QStringLiteral("ウェブブラウザーで開けませんでした");
    }

    void MissingOrUnopenedPageIsNamedAndTheDesignKept()
    {
        QFETCH(bool, pageExists);
        QFETCH(bool, browserStarts);
        QFETCH(QString, says);
        RecordingAssociation association;
        ScriptedDialog dialog;
        Main window(association, dialog);
        const QString page = pageExists ? SourceIndex : DefaultHelpContents().IndexPath;
        QCOMPARE(DefaultHelpContents().IndexPath, DataFile(QStringLiteral("Data/index.htm")));
        QVERIFY(QFileInfo::exists(page) == pageExists);
        int opens = 0;
        window.SetHelpContents({page, [&opens, browserStarts](const QUrl &) {
                                    ++opens;
                                    return browserStarts;
                                }});
        window.findChild<QLineEdit *>(QStringLiteral("TextRN"))->setText(QStringLiteral("試作1号"));
        const RocketDesign before = window.Design();

        SeenMessage seen;
        AnswerNextMessageBox(QMessageBox::Ok, &seen);
        window.findChild<QAction *>(QStringLiteral("目次"))->trigger();
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("エラー"));
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QVERIFY2(seen.text.contains(QStringLiteral("「%1」").arg(QDir::toNativeSeparators(page))), qPrintable(seen.text));
        QVERIFY2(seen.text.contains(says), qPrintable(seen.text));
        QCOMPARE(opens, pageExists ? 1 : 0);
        QCOMPARE(window.Design(), before);
    }
};

ALTIVANE_TEST_MAIN(HelpTest)
#include "help_test.moc"
