// 目次 (F1): the help index reaches the browser through the desktop's opener, whose exit status is
// read; a missing page gives a message naming it, and a page no browser takes shows in the program's
// own help window with the reason and the pages' folder; the design stays as it was.

#include "app/help.h"
#include "app/mainwindow.h"
#include "fakes.h"
#include "guitest.h"
#include "io/datafolder.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include "windows/helpwindow.h"

using namespace altivane;
using namespace altivane::testing;

namespace {

const QString SourceIndex = QDir::cleanPath(QStringLiteral(ALTIVANE_TEST_DATA "/../../Data/index.htm"));

HelpContents Recording(const QString &page, QList<QUrl> *opened, HelpOpening outcome)
{
    return {page, [opened, outcome](const QUrl &url, const std::function<void(const HelpOpening &)> &done) {
                *opened << url;
                done(outcome);
            }};
}

// An opener on PATH standing in for xdg-open: it writes its argument to a file and exits with the given code.
void InstallOpener(const QTemporaryDir &folder, int exitCode)
{
    QFile script(folder.filePath(QStringLiteral("xdg-open")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                     .arg(folder.filePath(QStringLiteral("opened")))
                     .arg(exitCode)
                     .toUtf8());
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
}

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
        window.SetHelpContents(Recording(SourceIndex, &opened, {true, {}}));
        QAction *contents = window.findChild<QAction *>(QStringLiteral("目次"));
        QCOMPARE(contents->shortcut(), QKeySequence(Qt::Key_F1));
        contents->trigger();
        contents->trigger(); // each time a new page in the browser
        QCOMPARE(opened, (QList<QUrl>{QUrl::fromLocalFile(SourceIndex), QUrl::fromLocalFile(SourceIndex)}));
        QVERIFY(window.findChildren<HelpWindow *>().isEmpty());
    }

    void MissingPageIsNamedAndTheDesignKept()
    {
        RecordingAssociation association;
        ScriptedDialog dialog;
        Main window(association, dialog);
        // The test program has no data folder beside it: the installed place is named.
        const QString page = DefaultHelpContents().IndexPath;
        QCOMPARE(page, DataFile(QStringLiteral("Data/index.htm")));
        QVERIFY(!QFileInfo::exists(page));
        QList<QUrl> opened;
        window.SetHelpContents(Recording(page, &opened, {true, {}}));
        window.findChild<QLineEdit *>(QStringLiteral("TextRN"))->setText(QStringLiteral("試作1号"));
        const RocketDesign before = window.Design();

        SeenMessage seen;
        AnswerNextMessageBox(QMessageBox::Ok, &seen);
        window.findChild<QAction *>(QStringLiteral("目次"))->trigger();
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("エラー"));
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QVERIFY2(seen.text.contains(QStringLiteral("「%1」が見つかりません").arg(QDir::toNativeSeparators(page))),
                 qPrintable(seen.text));
        QVERIFY(opened.isEmpty());
        QCOMPARE(window.Design(), before);
    }

    // The real opener's way: xdg-open is run and its exit status read. Without a browser (exit 3)
    // or without xdg-open at all, the page shows in the program's own window, which says why and where.
    void OpenerExitStatusDecides_data()
    {
        QTest::addColumn<int>("exitCode"); // -1: no opener on PATH
        QTest::addColumn<QString>("reason");
        QTest::newRow("browser opens") << 0 << QString();
        QTest::newRow("no browser") << 3 << QStringLiteral("xdg-open の終了コード 3");
        QTest::newRow("no opener") << -1 << QStringLiteral("xdg-open を起動できません");
    }

    void OpenerExitStatusDecides()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, reason);
        QTemporaryDir bin;
        if (exitCode >= 0)
            InstallOpener(bin, exitCode);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit());
        const auto restore = qScopeGuard([&path] { qputenv("PATH", path); });

        RecordingAssociation association;
        ScriptedDialog dialog;
        Main window(association, dialog);
        HelpContents help = DefaultHelpContents();
        help.IndexPath = SourceIndex;
        window.SetHelpContents(help);
        window.findChild<QAction *>(QStringLiteral("目次"))->trigger();

        if (exitCode >= 0) {
            QTRY_VERIFY(QFileInfo::exists(bin.filePath(QStringLiteral("opened"))));
            QFile opened(bin.filePath(QStringLiteral("opened")));
            QVERIFY(opened.open(QIODevice::ReadOnly));
            QCOMPARE(QUrl(QString::fromUtf8(opened.readAll())), QUrl::fromLocalFile(SourceIndex));
        }
        if (reason.isEmpty()) {
            QTest::qWait(200); // the opener has ended by now; nothing else must appear
            QVERIFY(window.findChildren<HelpWindow *>().isEmpty());
            return;
        }
        QTRY_COMPARE(window.findChildren<HelpWindow *>().size(), 1);
        auto *helpWindow = window.findChild<HelpWindow *>();
        QVERIFY(helpWindow->isVisible());
        const QString note = Control<QLabel>(helpWindow, QStringLiteral("Note"))->text();
        QVERIFY2(note.contains(QStringLiteral("（%1）").arg(reason)), qPrintable(note));
        QVERIFY2(note.contains(QStringLiteral("「%1」").arg(QDir::toNativeSeparators(QFileInfo(SourceIndex).absolutePath()))),
                 qPrintable(note));
        auto *page = Control<QTextBrowser>(helpWindow, QStringLiteral("Page"));
        QCOMPARE(page->source(), QUrl::fromLocalFile(SourceIndex));
        QVERIFY(page->toPlainText().contains(QStringLiteral("目次")));
        QVERIFY(SaveShot(helpWindow, QStringLiteral("help_window")));
        helpWindow->close(); // deletes itself
        QTRY_VERIFY(window.findChildren<HelpWindow *>().isEmpty());
    }
};

ALTIVANE_TEST_MAIN(HelpTest)
#include "help_test.moc"
