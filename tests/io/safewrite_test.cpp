// Every file the program writes goes through one routine: it never turns a pipe or a device into
// a file, never replaces what the user protected, keeps what the old file had (owner, group,
// permissions, extended attributes), syncs the folder after the rename and sweeps up the
// temporary files a killed write left. Rows that change who the process is run in a child.

#include "io/designfileio.h"
#include "io/lastdesign.h"
#include "io/safewrite.h"

#include "fixtures/designs.h"
#include "fixtures/files.h"
#include "fixtures/inchild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace altivane;
using namespace testing_child;
using namespace testing_files;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(altivane::WriteFailureKind)

namespace {

const QByteArray Previous = "previous content";
const QByteArray Next = "next content";

QByteArray Name(const QString &path) { return QFile::encodeName(path); }

// "kind errno" of a write, or "written".
QString Outcome(const QString &path)
{
    const auto written = WriteFileSafely(Name(path), Next);
    if (written)
        return u"written"_s;
    return QString::number(int(written.error().Kind)) + u' ' + QString::number(written.error().Errno);
}

struct stat Info(const QString &path, bool follow = true)
{
    struct stat info {};
    if (follow)
        ::stat(Name(path).constData(), &info);
    else
        ::lstat(Name(path).constData(), &info);
    return info;
}

} // namespace

class SafeWriteTest : public QObject
{
    Q_OBJECT
private slots:
    void refusesWhatIsNoFileOrIsProtected_data();
    void refusesWhatIsNoFileOrIsProtected();
    void everyWriterRefusesAPipe();
    void keepsOwnerGroupPermissionsAndAttributes();
    void syncsTheFolderAfterTheRename();
    void sweepsUpOnlyAbandonedTemporaries();
};

void SafeWriteTest::refusesWhatIsNoFileOrIsProtected_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<WriteFailureKind>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("fifo") << u"fifo"_s << WriteFailureKind::NotRegular << u"通常のファイルではありません"_s;
    QTest::newRow("link-to-a-device") << u"device-link"_s << WriteFailureKind::NotRegular << u"通常のファイルではありません"_s;
    QTest::newRow("link-to-a-fifo") << u"fifo-link"_s << WriteFailureKind::NotRegular << u"通常のファイルではありません"_s;
    QTest::newRow("folder") << u"folder"_s << WriteFailureKind::Folder << u"同じ名前のフォルダーがあります。"_s;
    // Root may write any file; the user's own read-only mark is honoured all the same.
    QTest::newRow("own-read-only-file") << u"own-read-only"_s << WriteFailureKind::NotWritable << u"書き込む権限がありません"_s;
    QTest::newRow("another-users-file-in-a-writable-folder") << u"foreign"_s << WriteFailureKind::NotWritable
                                                             << u"書き込む権限がありません"_s;
    QTest::newRow("no-name") << u"no-name"_s << WriteFailureKind::NoName << u"ファイル名が指定されていません。"_s;
}

void SafeWriteTest::refusesWhatIsNoFileOrIsProtected()
{
    QFETCH(QString, scenario);
    QFETCH(WriteFailureKind, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ::chmod(Name(dir.path()).constData(), 0777); // the unprivileged user may work here
    const QString target = dir.filePath(u"design.avn"_s);
    const QString other = dir.filePath(u"other"_s);

    QString path = target;
    if (scenario == u"fifo"_s) {
        QCOMPARE(::mkfifo(Name(target).constData(), 0666), 0);
    } else if (scenario == u"device-link"_s) {
        QCOMPARE(::symlink("/dev/null", Name(target).constData()), 0);
    } else if (scenario == u"fifo-link"_s) {
        QCOMPARE(::mkfifo(Name(other).constData(), 0666), 0);
        QCOMPARE(::symlink(Name(other).constData(), Name(target).constData()), 0);
    } else if (scenario == u"folder"_s) {
        QVERIFY(QDir().mkpath(target));
    } else if (scenario == u"no-name"_s) {
        path.clear();
    } else {
        QVERIFY(WriteBytes(target, Previous));
        ::chmod(Name(target).constData(), scenario == u"own-read-only"_s ? 0444 : 0644);
    }
    const struct stat before = Info(target, false);

    const ChildReport report = InChild([&] {
        if (scenario == u"foreign"_s && (::geteuid() != 0 || !Unprivileged()))
            return Skip(u"needs root's file and an unprivileged user"_s);
        const auto written = WriteFileSafely(Name(path), Next);
        if (written)
            return Text(u"written"_s);
        return Text(QString::number(int(written.error().Kind)) + u' ' + WriteFailureReason(written.error()));
    });
    if (report.skipped)
        QSKIP(qPrintable(report.text));
    QVERIFY2(report.text.startsWith(QString::number(int(kind)) + u' '), qPrintable(report.text));
    QVERIFY2(report.text.contains(reason), qPrintable(report.text));

    // Untouched: the same kind of thing, the same content, and no temporary left.
    const struct stat after = Info(target, false);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(Info(u"/dev/null"_s).st_mode & S_IFMT, mode_t(S_IFCHR));
    if (S_ISREG(before.st_mode))
        QCOMPARE(FileBytes(target), Previous);
    QVERIFY(QDir(dir.path()).entryList({u".avn-*"_s}, QDir::Files | QDir::Hidden | QDir::System).isEmpty());
}

// The design file's Save, the kept design and (through the same routine) the exports.
void SafeWriteTest::everyWriterRefusesAPipe()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(u"pipe.json"_s);
    QCOMPARE(::mkfifo(Name(fifo).constData(), 0666), 0);
    const auto saved = SaveDesignFile(fifo, testing_designs::ReferenceDesign());
    QVERIFY(!saved);
    QCOMPARE(saved.error().Write.Kind, WriteFailureKind::NotRegular);
    QVERIFY2(DesignFileMessage(saved.error()).contains(u"通常のファイルではありません"_s),
             qPrintable(DesignFileMessage(saved.error())));
    const auto kept = KeepDesignInFolder(dir.path(), u"pipe"_s, testing_designs::ReferenceDesign(), {}, QDateTime::currentDateTime());
    QVERIFY(!kept);
    QCOMPARE(kept.error().Write.Kind, WriteFailureKind::NotRegular);
    QVERIFY2(KeptFailureReason(kept.error()).contains(u"通常のファイルではありません"_s), qPrintable(KeptFailureReason(kept.error())));
    QVERIFY(S_ISFIFO(Info(fifo).st_mode));
}

void SafeWriteTest::keepsOwnerGroupPermissionsAndAttributes()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"design.avn"_s);
    QVERIFY(WriteBytes(target, Previous));
    ::chmod(Name(target).constData(), 0640);
    const bool asRoot = ::geteuid() == 0;
    if (asRoot)
        QCOMPARE(::chown(Name(target).constData(), Nobody, Nobody), 0);
    const bool attributes = ::setxattr(Name(target).constData(), "user.altivane", "kept", 4, 0) == 0;

    QCOMPARE(Outcome(target), u"written"_s);
    QCOMPARE(FileBytes(target), Next);
    const struct stat after = Info(target);
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
    if (asRoot) {
        // Root saving another user's file leaves it that user's, readable by them.
        QCOMPARE(after.st_uid, Nobody);
        QCOMPARE(after.st_gid, gid_t(Nobody));
    }
    if (attributes) {
        char value[16] = {};
        QCOMPARE(::getxattr(Name(target).constData(), "user.altivane", value, sizeof value), ssize_t(4));
        QCOMPARE(QByteArray(value), QByteArray("kept"));
    }
    if (!asRoot || !attributes)
        QSKIP(asRoot ? "this file system keeps no user attributes" : "the owner row needs root");
}

void SafeWriteTest::syncsTheFolderAfterTheRename()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"design.avn"_s);
    std::vector<std::string> steps;
    QVERIFY(WriteFileSafely(Name(target), Next, [&](std::string_view step) { steps.emplace_back(step); }));
    const std::vector<std::string> expected{"cleanup", "create-temporary", "write", "fsync-file", "rename", "fsync-folder"};
    QCOMPARE(steps, expected);
    QCOMPARE(FileBytes(target), Next);
}

// A write killed half way leaves its temporary file; the next write in that folder removes it,
// but never one that a running write still holds, nor one that is brand new, nor another's file.
void SafeWriteTest::sweepsUpOnlyAbandonedTemporaries()
{
    QTemporaryDir dir;
    const auto make = [&](const QString &name, bool old) {
        const QString path = dir.filePath(name);
        WriteBytes(path, "half");
        if (old) {
            const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
            ::utimensat(AT_FDCWD, Name(path).constData(), times, 0);
        }
        return path;
    };
    const QString abandoned = make(u".avn-dead.tmp"_s, true);
    const QString held = make(u".avn-busy.tmp"_s, true);
    const QString fresh = make(u".avn-new.tmp"_s, false);
    const QString unrelated = make(u".other-1.tmp"_s, true);
    const int lock = ::open(Name(held).constData(), O_RDONLY | O_CLOEXEC);
    QCOMPARE(::flock(lock, LOCK_EX), 0);

    QCOMPARE(Outcome(dir.filePath(u"design.avn"_s)), u"written"_s);
    ::close(lock);
    QVERIFY(!QFile::exists(abandoned));
    QVERIFY(QFile::exists(held));
    QVERIFY(QFile::exists(fresh));
    QVERIFY(QFile::exists(unrelated));
}

QTEST_GUILESS_MAIN(SafeWriteTest)
#include "safewrite_test.moc"
