// Failed loads and saves say why, in the system's words made Japanese, and never cost the file
// that was there. Each row sets up its failure in a child process of its own, so that dropping
// to an unprivileged user or mounting in a private mount namespace leaves the test alone. Rows
// that this machine cannot set up are skipped, saying which and why.

#include "io/designfileio.h"

#include "fixtures/designs.h"
#include "fixtures/files.h"
#include "fixtures/inchild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <functional>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace altivane;
using testing_designs::ReferenceDesign;
using namespace testing_child;
using namespace testing_files;
using namespace Qt::StringLiterals;

namespace {

const QByteArray Previous = "previous content";

QString SaveMessage(const QString &path)
{
    const auto saved = SaveDesignFile(path, ReferenceDesign());
    return Text(saved ? u"saved"_s : DesignFileMessage(saved.error()));
}

QString LoadMessage(const QString &path)
{
    const auto loaded = LoadDesignFile(path);
    return Text(loaded ? u"loaded"_s : DesignFileMessage(loaded.error()));
}

// A private mount namespace, so that mounts made here vanish with the child.
bool OwnMounts()
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

} // namespace

class FileFailuresTest : public QObject
{
    Q_OBJECT
private slots:
    void failuresSayWhyAndKeepThePreviousFile_data();
    void failuresSayWhyAndKeepThePreviousFile();
};

void FileFailuresTest::failuresSayWhyAndKeepThePreviousFile_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("reason");
    QTest::newRow("save-disk-full") << u"disk-full"_s << u"ディスクの空き容量が足りません。"_s;
    QTest::newRow("save-read-only-mount") << u"read-only"_s << u"読み取り専用のファイルシステムです。"_s;
    QTest::newRow("save-folder-without-permission") << u"save-no-permission"_s << u"アクセスする権限がありません。"_s;
    QTest::newRow("save-rename-refused") << u"rename-refused"_s << u"アクセスする権限がありません。"_s;
    QTest::newRow("save-name-too-long") << u"save-long-name"_s << u"ファイル名が長すぎます。"_s;
    QTest::newRow("save-folder-missing") << u"save-no-folder"_s << u"フォルダーが見つかりません。"_s;
    QTest::newRow("save-symbolic-link-loop") << u"save-loop"_s << u"シンボリックリンクが多すぎます"_s;
    QTest::newRow("save-beyond-file-size-limit") << u"size-limit"_s << u"ファイルの大きさの上限を超えます。"_s;
    QTest::newRow("load-file-without-permission") << u"load-no-permission"_s << u"アクセスする権限がありません。"_s;
    // Before, a folder that may not be entered made the file look missing.
    QTest::newRow("load-folder-without-permission") << u"load-folder-no-permission"_s << u"アクセスする権限がありません。"_s;
    QTest::newRow("load-symbolic-link-loop") << u"load-loop"_s << u"シンボリックリンクが多すぎます"_s;
    QTest::newRow("load-name-too-long") << u"load-long-name"_s << u"ファイル名が長すぎます。"_s;
    QTest::newRow("load-beyond-8-MiB") << u"load-huge"_s << u"ファイルが大きすぎます。設計ファイルとして読むのは最初の 8 MiB まで"_s;
}

void FileFailuresTest::failuresSayWhyAndKeepThePreviousFile()
{
    QFETCH(QString, scenario);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755); // the unprivileged user may pass through
    const QString folder = dir.filePath(u"work"_s);
    QVERIFY(QDir().mkpath(folder));
    ::chmod(QFile::encodeName(folder).constData(), 0777); // the unprivileged user may work here
    const QString target = folder + u"/design.avn"_s;
    QVERIFY(WriteBytes(target, Previous));
    const QByteArray folderName = QFile::encodeName(folder);
    const QString longName = folder + u'/' + QString(300, u'x') + u".avn"_s;
    // Two links that name each other.
    const auto loop = [&] {
        ::symlink("loop-b.avn", QFile::encodeName(folder + u"/loop-a.avn"_s).constData());
        ::symlink("loop-a.avn", QFile::encodeName(folder + u"/loop-b.avn"_s).constData());
        return folder + u"/loop-a.avn"_s;
    };

    const std::map<QString, std::function<QString()>> rows{
        {u"disk-full"_s, [&] {
             if (!OwnMounts() || ::mount("tmpfs", folderName.constData(), "tmpfs", 0, "size=64k") != 0)
                 return Skip(u"no private mount namespace for a small tmpfs (needs root)"_s);
             if (!WriteBytes(target, Previous))
                 return Skip(u"cannot write on the new tmpfs"_s);
             QFile filler(folder + u"/filler"_s);
             if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                 return Skip(u"cannot fill the tmpfs"_s);
             while (filler.write(QByteArray(4096, 'x')) > 0) {
             }
             const QString message = SaveMessage(target);
             return FileBytes(target) == Previous ? message : Text(u"previous file changed"_s);
         }},
        {u"read-only"_s, [&] {
             if (!OwnMounts() || ::mount(folderName.constData(), folderName.constData(), nullptr, MS_BIND, nullptr) != 0
                 || ::mount(nullptr, folderName.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                 return Skip(u"no private mount namespace for a read-only bind mount (needs root)"_s);
             return SaveMessage(target);
         }},
        {u"save-no-permission"_s, [&] {
             ::chmod(folderName.constData(), 0555);
             ::chmod(QFile::encodeName(target).constData(), 0666); // the folder, not the file, refuses
             if (!Unprivileged())
                 return Skip(u"cannot drop to an unprivileged user"_s);
             return SaveMessage(target);
         }},
        {u"rename-refused"_s, [&] {
             // In a sticky folder a user may create files but not replace another user's file,
             // even one that user may write.
             if (::geteuid() != 0)
                 return Skip(u"needs a file of another user in a sticky folder (root sets it up)"_s);
             ::chmod(folderName.constData(), 01777);
             ::chmod(QFile::encodeName(target).constData(), 0666);
             if (!Unprivileged())
                 return Skip(u"cannot drop to an unprivileged user"_s);
             const QString message = SaveMessage(target);
             const bool clean = QDir(folder).entryList(QDir::Files | QDir::Hidden) == QStringList{u"design.avn"_s};
             return clean ? message : Text(u"temporary file left behind"_s);
         }},
        {u"save-long-name"_s, [&] { return SaveMessage(longName); }},
        {u"save-no-folder"_s, [&] { return SaveMessage(folder + u"/missing/design.avn"_s); }},
        {u"save-loop"_s, [&] { return SaveMessage(loop()); }},
        {u"size-limit"_s, [&] {
             // The program ignores SIGXFSZ at start; the child does likewise.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit limited{16, 16};
             if (::setrlimit(RLIMIT_FSIZE, &limited) != 0)
                 return Skip(u"cannot set a file size limit"_s);
             return SaveMessage(target);
         }},
        {u"load-no-permission"_s, [&] {
             ::chmod(QFile::encodeName(target).constData(), 0);
             if (!Unprivileged())
                 return Skip(u"cannot drop to an unprivileged user"_s);
             return LoadMessage(target);
         }},
        {u"load-folder-no-permission"_s, [&] {
             ::chmod(folderName.constData(), 0);
             if (!Unprivileged())
                 return Skip(u"cannot drop to an unprivileged user"_s);
             return LoadMessage(target);
         }},
        {u"load-loop"_s, [&] { return LoadMessage(loop()); }},
        {u"load-long-name"_s, [&] { return LoadMessage(longName); }},
        {u"load-huge"_s, [&] {
             // 40 items and a 41st that opens its quote and runs on beyond what is read.
             QFile file(target);
             if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(40, ',') + '"') != 41
                 || !file.resize(qint64(9) * 1024 * 1024))
                 return Skip(u"cannot write a 9 MiB file"_s);
             file.close();
             return LoadMessage(target);
         }},
    };
    const ChildReport report = InChild(rows.at(scenario));
    ::chmod(folderName.constData(), 0777); // so that the temporary folder can go again
    ::chmod(QFile::encodeName(target).constData(), 0644);
    if (report.skipped)
        QSKIP(qPrintable(report.text));
    QVERIFY2(report.text.contains(reason), qPrintable(report.text));
    QVERIFY2(report.text.startsWith(u"設計を保存できませんでした。"_s) || report.text.startsWith(u"ファイル"_s),
             qPrintable(report.text));
    if (scenario != u"load-huge"_s)
        QCOMPARE(FileBytes(target), Previous);
}

QTEST_GUILESS_MAIN(FileFailuresTest)
#include "filefailures_test.moc"
