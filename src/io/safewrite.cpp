#include "io/safewrite.h"

#include "io/systemreason.h"

#include <QDir>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace altivane {

namespace {

constexpr char TemporaryPrefix[] = ".avn-";
constexpr char TemporarySuffix[] = ".tmp";
// A temporary file younger than this may belong to a write that has just created it and not yet
// locked it, so it is left alone even when nobody holds it.
constexpr time_t StaleAfterSeconds = 10;
constexpr int CreateAttempts = 100;

WriteFailure Refusal(WriteFailureKind kind, int error, const QByteArray &path)
{
    return WriteFailure{kind, error, path};
}

bool WriteAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

// The file a write replaces: a symbolic link is followed, so that the link stays and its file
// gets the new content. A link that names nothing yet is replaced itself.
Result<QByteArray, int> Target(const QByteArray &path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.constData(), resolved))
        return QByteArray(resolved);
    if (errno == ENOENT)
        return path;
    return errno;
}

QByteArray FolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

bool IsTemporaryName(const char *name)
{
    const QByteArray text(name);
    return text.startsWith(TemporaryPrefix) && text.endsWith(TemporarySuffix)
        && text.size() > qsizetype(sizeof TemporaryPrefix + sizeof TemporarySuffix - 2);
}

// Removes the temporary files of earlier writes in the folder that their writer left behind:
// ours (same user), regular, not brand new and locked by nobody (a running write holds its lock).
void RemoveStaleTemporaries(const QByteArray &folder)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const time_t now = std::time(nullptr);
    std::vector<QByteArray> stale;
    while (const dirent *entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        const QByteArray path = folder + '/' + entry->d_name;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
            && now - info.st_mtime >= StaleAfterSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            stale.push_back(path);
        ::close(fd);
    }
    ::closedir(dir);
    for (const QByteArray &path : stale)
        ::unlink(path.constData()); // an append-only folder refuses: then it stays, as before
}

// The old file's owner, group and extended attributes onto the new one, as far as the process may.
void KeepOwnerAndAttributes(int fd, const QByteArray &target, const struct stat &previous)
{
    if (::fchown(fd, previous.st_uid, previous.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), previous.st_gid);
    const ssize_t listSize = ::listxattr(target.constData(), nullptr, 0);
    if (listSize <= 0)
        return;
    std::vector<char> names(std::size_t(listSize) + 1, '\0');
    const ssize_t got = ::listxattr(target.constData(), names.data(), names.size());
    for (ssize_t at = 0; got > 0 && at < got;) {
        const char *name = names.data() + at;
        const ssize_t valueSize = ::getxattr(target.constData(), name, nullptr, 0);
        if (valueSize >= 0) {
            std::vector<char> value(std::size_t(valueSize) + 1);
            const ssize_t read = ::getxattr(target.constData(), name, value.data(), value.size());
            if (read >= 0)
                (void)::fsetxattr(fd, name, value.data(), std::size_t(read), 0); // e.g. security.* may be refused
        }
        at += ssize_t(std::char_traits<char>::length(name)) + 1;
    }
}

// The user's own read-only file is refused even where the system would let the process write it
// (root): the read-only mark is the user's wish.
std::optional<int> WriteRefused(const QByteArray &target, const struct stat &info)
{
    if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        return errno;
    if (info.st_uid == ::geteuid() && (info.st_mode & S_IWUSR) == 0)
        return EACCES;
    return std::nullopt;
}

} // namespace

Result<Written, WriteFailure> WriteFileSafely(const QByteArray &path, const QByteArray &bytes, const WriteTrace &trace)
{
    const auto step = [&trace](std::string_view name) {
        if (trace)
            trace(name);
    };
    if (path.isEmpty())
        return Refusal(WriteFailureKind::NoName, 0, path);
    const auto resolved = Target(path);
    if (!resolved)
        return Refusal(WriteFailureKind::System, resolved.error(), path);
    const QByteArray &target = *resolved;

    struct stat previous {};
    const bool replacing = ::stat(target.constData(), &previous) == 0;
    if (!replacing && errno != ENOENT)
        return Refusal(WriteFailureKind::System, errno, path);
    if (replacing && S_ISDIR(previous.st_mode))
        return Refusal(WriteFailureKind::Folder, EISDIR, path);
    if (replacing && !S_ISREG(previous.st_mode))
        return Refusal(WriteFailureKind::NotRegular, 0, path);
    if (replacing) {
        if (const auto refused = WriteRefused(target, previous))
            return Refusal(*refused == EACCES || *refused == EPERM ? WriteFailureKind::NotWritable : WriteFailureKind::System,
                           *refused, path);
    }

    const QByteArray folder = FolderOf(target);
    step("cleanup");
    RemoveStaleTemporaries(folder);

    // A short name of our own beside the target, never an existing file's; locked while we write,
    // so that another save in this folder does not take it for a leftover.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = folder + '/' + TemporaryPrefix + QByteArray::number(QRandomGenerator::global()->generate(), 16)
            + TemporarySuffix;
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == CreateAttempts))
            return Refusal(WriteFailureKind::System, errno, path);
    }
    step("create-temporary");
    (void)::flock(fd, LOCK_EX | LOCK_NB);
    // A replaced file keeps what it had; a new one gets the usual permissions (0666 less the umask).
    if (replacing) {
        KeepOwnerAndAttributes(fd, target, previous);
        ::fchmod(fd, previous.st_mode & 07777);
    }

    int error = 0;
    if (!WriteAll(fd, bytes.constData(), std::size_t(bytes.size())))
        error = errno;
    step("write");
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    step("fsync-file");
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return Refusal(WriteFailureKind::System, error, path);
    }
    step("rename");

    // The new name is on disk only once the folder is. A file system that cannot sync a folder
    // (EINVAL) still has the file; any other failure is a lost write the user must hear of.
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        const int synced = ::fsync(folderFd);
        const int syncError = errno;
        ::close(folderFd);
        if (synced != 0 && syncError != EINVAL)
            return Refusal(WriteFailureKind::System, syncError, path);
        step("fsync-folder");
    }
    return Written{};
}

QString WriteFailureReason(const WriteFailure &failure)
{
    switch (failure.Kind) {
    case WriteFailureKind::NoName:
        return QStringLiteral("ファイル名が指定されていません。");
    case WriteFailureKind::Folder:
        return QStringLiteral("同じ名前のフォルダーがあります。");
    case WriteFailureKind::NotRegular:
        return QStringLiteral("通常のファイルではありません（パイプやデバイスなど）。置き換えずにそのままにしました。");
    case WriteFailureKind::NotWritable:
        return QStringLiteral("このファイルに書き込む権限がありません（読み取り専用か、ほかのユーザーのファイルです）。");
    case WriteFailureKind::System:
        break;
    }
    return SystemReason(failure.Errno);
}

} // namespace altivane
