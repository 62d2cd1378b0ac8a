// The freedesktop association of design files, written into a temporary data folder.

#include "app/fileassociation.h"
#include "guitest.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace altivane;

class FileAssociationTest : public QObject
{
    Q_OBJECT

private:
    // ReadText returns an empty string when the file cannot be opened, so a missing file fails a
    // comparison with any non-empty expected text instead of stopping the test on its own.
    static QString ReadText(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    // Each row pairs a program path with the Exec line DesktopExecLine must give: the path in
    // double quotes, then %f. The raw strings hold the characters literally, so the quote row
    // expects every ", $ and ` preceded by two backslashes, the backslash row turns one backslash
    // into four, and the percent row doubles the %.
    void execLineQuotesTheProgramPath_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/opt/altivane/altivane" << R"("/opt/altivane/altivane" %f)";
        QTest::newRow("blanks stay in the path") << "/home/a b/My Apps/altivane" << R"("/home/a b/My Apps/altivane" %f)";
        QTest::newRow("quote, dollar, backquote") << R"(/x/"q"$HOME`id`/altivane)"
                                                   << R"("/x/\\"q\\"\\$HOME\\`id\\`/altivane" %f)";
        QTest::newRow("backslash") << R"(/x/a\b/altivane)" << R"("/x/a\\\\b/altivane" %f)";
        QTest::newRow("percent") << "/x/100%/altivane" << R"("/x/100%%/altivane" %f)";
    }
    void execLineQuotesTheProgramPath()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(DesktopExecLine(program), exec);
    }

    // The temporary folder stands for the data folder the association writes under, and false is
    // passed here where only the written files are checked.
    void writesTheInstalledFilesWithItsOwnCommand()
    {
        QTemporaryDir home;
        FreedesktopFileAssociation association(home.path(), false);
        const QString program = QStringLiteral("/opt/my rockets/altivane");
        association.Register(program);
        association.Register(program); // every start writes the same again

        // Same file names (so the desktop sees one application, one type) and the same texts as the
        // installed files; only the command names the program that runs instead of the one on the PATH.
        QString installed = ReadText(QStringLiteral(ALTIVANE_DESKTOP_BUILD "/altivane.desktop"));
        // The installed entry must hold this exact Exec line, or the replace below would change
        // nothing and the comparison would not test the command at all.
        QVERIFY(installed.contains(QStringLiteral("\nExec=altivane %f\n")));
        // Swapping in the quoted running path gives the exact text expected; the quotes are there
        // because the path holds a blank.
        installed.replace(QStringLiteral("\nExec=altivane %f\n"), QStringLiteral("\nExec=\"/opt/my rockets/altivane\" %f\n"));
        const QString entry = ReadText(home.filePath(QStringLiteral("applications/altivane.desktop")));
        QCOMPARE(entry, installed);
        QVERIFY(entry.contains(QStringLiteral("\nMimeType=application/x-altivane-design;\n")));
        const QString mime = ReadText(home.filePath(QStringLiteral("mime/packages/altivane-design.xml")));
        // The MIME package must equal the source file unchanged, while the entry differs from its
        // installed text only in the command.
        QCOMPARE(mime, ReadText(QStringLiteral(ALTIVANE_DESKTOP_SOURCE "/altivane-design.xml")));
        QVERIFY(mime.contains(QStringLiteral("<mime-type type=\"application/x-altivane-design\">")));
        QVERIFY(mime.contains(QStringLiteral("<glob pattern=\"*.avn\"/>")));
    }

    // The desktop's tools cost several milliseconds of CPU and three processes a start, so they run
    // only when a written file changed: at the first start, after a move of the program, after an update.
    void theDesktopToolsRunOnlyForChangedFiles()
    {
        QTemporaryDir home;
        QStringList ran;
        // The third argument stands in for starting a tool: the lambda records each tool's program
        // name and runs nothing, so the calls and their order can be compared.
        FreedesktopFileAssociation association(home.path(), true,
                                               [&ran](const QString &program, const QStringList &) { ran << program; });
        const QStringList all{QStringLiteral("update-mime-database"), QStringLiteral("update-desktop-database"),
                              QStringLiteral("xdg-mime")};
        // The first registration writes both files, so all three tools are expected, in this
        // order.
        association.Register(QStringLiteral("/opt/altivane/altivane"));
        QCOMPARE(ran, all);
        ran.clear();
        // Registering the same path again leaves both files as they were, so no tool runs.
        association.Register(QStringLiteral("/opt/altivane/altivane"));
        QCOMPARE(ran, QStringList());
        association.Register(QStringLiteral("/usr/local/bin/altivane")); // the program moved: the entry changes
        // Only the entry changed, so update-mime-database is left out.
        QCOMPARE(ran, QStringList({QStringLiteral("update-desktop-database"), QStringLiteral("xdg-mime")}));
        ran.clear();
        // Appending to the written MIME package makes it differ from what Register writes, so the
        // next call rewrites it and runs only the MIME tool; the unchanged entry adds nothing.
        QFile mime(home.filePath(QStringLiteral("mime/packages/altivane-design.xml")));
        QVERIFY(mime.open(QIODevice::Append));
        mime.write("<!-- changed by hand -->\n");
        mime.close();
        association.Register(QStringLiteral("/usr/local/bin/altivane"));
        QCOMPARE(ran, QStringList({QStringLiteral("update-mime-database")}));
    }

    // One path holding a quote, a blank, $, backquotes, a backslash and a percent sign at once
    // lets desktop-file-validate check the escaping of all of them together; the test is skipped
    // where the tool is absent.
    void theWrittenEntryValidatesWithAnAwkwardPath()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
            QSKIP("desktop-file-validate is not installed");
        QTemporaryDir home;
        FreedesktopFileAssociation association(home.path(), false);
        association.Register(QStringLiteral(R"(/x/"q" $HOME`id`\100%/altivane)"));
        QProcess validate;
        validate.start(QStringLiteral("desktop-file-validate"), {home.filePath(QStringLiteral("applications/altivane.desktop"))});
        QVERIFY(validate.waitForFinished(10000));
        const QString findings = QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
        QCOMPARE(validate.exitCode(), 0);
        // Both output streams are joined so any line with error: or warning: fails the test and is
        // printed as its message.
        QVERIFY2(!findings.contains(QStringLiteral("error:")) && !findings.contains(QStringLiteral("warning:")), qPrintable(findings));
    }

    void anUnwritableDataFolderIsSilent()
    {
        QTemporaryDir home;
        // A plain file named "file" blocks the data folder below it from being created, so every
        // write Register tries fails.
        QFile blocker(home.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FreedesktopFileAssociation association(home.filePath(QStringLiteral("file/below-a-file")), true);
        association.Register(QStringLiteral("/opt/altivane/altivane")); // nothing to assert but that it returns
        QVERIFY(!QFile::exists(home.filePath(QStringLiteral("file/below-a-file/applications/altivane.desktop"))));
    }

    // The real MIME tools run against temporary data and config folders named by the XDG
    // variables, so xdg-mime reads them instead of the user's folders.
    void theDesktopResolvesDesignFilesToAltivane()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
            QSKIP("the desktop's MIME tools are not installed");
        QTemporaryDir data;
        QTemporaryDir config;
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        FreedesktopFileAssociation association(data.path(), true);
        association.Register(QCoreApplication::applicationFilePath());

        // globs2 appears once update-mime-database has read the package; waiting up to 10 s for it
        // and for the default-application line lets the tools finish after Register returns.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(data.filePath(QStringLiteral("mime/globs2"))), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(ReadText(config.filePath(QStringLiteral("mimeapps.list"))).contains(
                                     QStringLiteral("application/x-altivane-design=altivane.desktop")),
                                 10000);
        // The query must resolve the reference .avn file to the design type through the *.avn glob
        // registered above.
        QProcess query;
        query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"),
                                                 QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn")});
        QVERIFY(query.waitForFinished(10000));
        QCOMPARE(QString::fromUtf8(query.readAllStandardOutput()).trimmed(), QStringLiteral("application/x-altivane-design"));
    }
};

ALTIVANE_TEST_MAIN(FileAssociationTest)
#include "fileassociation_test.moc"
