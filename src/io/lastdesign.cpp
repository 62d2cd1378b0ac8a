/*
 * Keeps recent designs as small JSON files in one folder, one file per document id. ReadEntry
 * reads a file without blocking on pipes or devices, checks its version and every item, and
 * applies the items before the file counts as a kept design. ListKeptDesigns first takes in the
 * earlier single file, then scans the folder, moving damaged files aside, and returns the newest
 * designs up to KeptDesignLimit. KeepDesignInFolder scans without moving anything, reuses another
 * document's file when its items match exactly, writes through WriteFileSafely, and then removes
 * the oldest files beyond the limit. Paths pass through PathBytes, so names that are not UTF-8
 * reach the system calls unchanged.
 */
#include "io/lastdesign.h"

#include "design/designfile.h"
#include "io/designfileio.h"
#include "io/pathbytes.h"
#include "io/systemreason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace altivane {

namespace {

// Files are always written as version 2 and read as version 2 or 1; any other version, including a
// missing one (toInt gives 0), makes the file Damaged.
constexpr int FormatVersion = 2;
constexpr int LegacyFormatVersion = 1;
const QString Suffix = QStringLiteral(".json");
// The id under which the earlier single file is kept, so it lands in the folder as
// "last-design.json".
const QString LegacyId = QStringLiteral("last-design");

// A path as messages show it: raw bytes made readable, separators in the platform's form.
QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(ReadablePath(path));
}

KeptFailure Problem(KeptFailureKind kind, const QString &path, int error = 0)
{
    KeptFailure failure;
    failure.Kind = kind;
    failure.Errno = error;
    failure.Path = path;
    return failure;
}

// The whole of a small regular file. Looks before opening and opens without waiting, so that a
// pipe or a device put where a kept file should be never holds the program up.
Result<QByteArray, KeptFailure> ReadRegularFile(const QString &path)
{
    // stat looks at the path before anything opens it, so a pipe put here is refused without being
    // opened.
    const QByteArray name = PathBytes(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return Problem(KeptFailureKind::Unreadable, path, errno);
    if (!S_ISREG(info.st_mode))
        return Problem(KeptFailureKind::NotRegular, path);
    // A file larger than one design can be is Damaged without being read.
    if (info.st_size > MaxDesignBytes)
        return Problem(KeptFailureKind::Damaged, path);
    // O_NONBLOCK keeps open from waiting if a pipe replaced the file after the stat; the fstat
    // below checks again on the opened descriptor itself.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Problem(KeptFailureKind::Unreadable, path, errno);
    QByteArray bytes;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Problem(KeptFailureKind::NotRegular, path);
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return Problem(KeptFailureKind::Unreadable, path, error);
        }
        // Reading stops at end of file, or when the next chunk would pass MaxDesignBytes because
        // the file grew after the stat. For example, 10 bytes short of the limit plus a full 64
        // KiB chunk gives Damaged, while exactly MaxDesignBytes followed by a read of 0 returns
        // the bytes.
        if (got == 0 || bytes.size() + got > MaxDesignBytes) {
            ::close(fd);
            if (got != 0)
                return Problem(KeptFailureKind::Damaged, path);
            return bytes;
        }
        bytes.append(buffer, got);
    }
}

// Items holds the raw texts, so KeepDesignInFolder can compare designs item by item rather than
// through the applied design.
struct Entry {
    KeptDesign Kept;
    RocketDesign Design;
    DesignItemList Items;
};

Result<Entry, KeptFailure> ReadEntry(const QString &path)
{
    const auto bytes = ReadRegularFile(path);
    if (!bytes)
        return bytes.error();
    // Bytes that are not JSON give an empty object, so version 0 and an empty items array, and the
    // file is Damaged.
    const QJsonObject object = QJsonDocument::fromJson(*bytes).object();
    const int version = object.value(QStringLiteral("version")).toInt();
    const QJsonArray items = object.value(QStringLiteral("items")).toArray();
    if ((version != FormatVersion && version != LegacyFormatVersion) || items.size() != DesignItemCount)
        return Problem(KeptFailureKind::Damaged, path);
    Entry entry;
    for (int i = 0; i < DesignItemCount; ++i) {
        // Lengths are counted in UTF-16 code units; each item is stored as UTF-8 text.
        if (!items[i].isString() || items[i].toString().size() > MaxItemCharacters)
            return Problem(KeptFailureKind::Damaged, path);
        entry.Items[std::size_t(i)] = items[i].toString().toStdString();
    }
    // A file whose items cannot be applied is Damaged, so every listed entry holds a design that
    // applies.
    auto design = ApplyDesignItems(entry.Items);
    if (!design)
        return Problem(KeptFailureKind::Damaged, path);
    entry.Design = std::move(design).value();
    entry.Kept.File = path;
    // The id is the file name up to its last dot, so "abc.json" gives "abc".
    entry.Kept.Id = QFileInfo(path).completeBaseName();
    entry.Kept.Name = QString::fromStdString(entry.Design.RocketName);
    // The time written in the file is used if it reads back as valid; otherwise the file's
    // modification time is used.
    entry.Kept.Time = QDateTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
    if (!entry.Kept.Time.isValid())
        entry.Kept.Time = QFileInfo(path).lastModified();
    entry.Kept.Origin = object.value(QStringLiteral("origin")).toString();
    return entry;
}

// Renames a file that cannot be read as a kept design to "<name>.unreadable-<date and time>", so
// that it is never overwritten and the user can still look at it.
KeptFailure MoveAside(const QString &path, const QDateTime &now)
{
    // The failure starts as MovedAside and becomes Damaged, carrying the errno, only when the
    // rename fails.
    KeptFailure failure = Problem(KeptFailureKind::MovedAside, path);
    QString aside = path + QStringLiteral(".unreadable-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // An existing name gets "-2", "-3" and so on appended until the name is free. The new name no
    // longer ends in ".json", so later scans pass over it.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".unreadable-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + u'-' + QString::number(n);
    if (::rename(PathBytes(path).constData(), PathBytes(aside).constData()) != 0) {
        failure.Kind = KeptFailureKind::Damaged;
        failure.Errno = errno;
        return failure;
    }
    failure.MovedTo = aside;
    return failure;
}

struct Scan {
    std::vector<Entry> Entries;
    std::vector<KeptFailure> Problems;
};

// Every kept file of the folder, newest first; damaged ones moved aside when asked.
Scan ScanFolder(const QString &folder, bool moveAside)
{
    Scan scan;
    const QDir dir(folder);
    // Hidden and system entries are listed too, so that a pipe or folder named like a kept file is
    // reported as NotRegular rather than missed.
    const QStringList names = dir.entryList({QStringLiteral("*") + Suffix}, QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (name.startsWith(u'.'))
            continue; // the write routine's temporary files
        const QString path = dir.filePath(name);
        // A Damaged file is moved aside only when moveAside is set; otherwise it is dropped
        // without a report. Failures of other kinds are reported on every scan.
        auto entry = ReadEntry(path);
        if (entry)
            scan.Entries.push_back(std::move(entry).value());
        else if (entry.error().Kind == KeptFailureKind::Damaged && moveAside)
            scan.Problems.push_back(MoveAside(path, QDateTime::currentDateTime()));
        else if (entry.error().Kind != KeptFailureKind::Damaged)
            scan.Problems.push_back(entry.error());
    }
    // Newest first; entries with equal times keep the order entryList gave them.
    std::stable_sort(scan.Entries.begin(), scan.Entries.end(),
                     [](const Entry &a, const Entry &b) { return a.Kept.Time > b.Kept.Time; });
    return scan;
}

QByteArray EntryBytes(const DesignItemList &items, const QString &origin, const QDateTime &time)
{
    QJsonArray array;
    for (const std::string &item : items)
        array.append(QString::fromStdString(item));
    // The time is written with milliseconds, the same format ReadEntry parses.
    const QJsonObject object{{QStringLiteral("version"), FormatVersion},
                             {QStringLiteral("time"), time.toString(Qt::ISODateWithMs)},
                             {QStringLiteral("origin"), origin},
                             {QStringLiteral("items"), array}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Makes the folder; the system's reason when it cannot (also when a file stands in its place).
std::optional<int> MakeFolder(const QString &folder)
{
    // mkpath succeeds when the folder already exists. On failure, stat tells a non-folder in the
    // way (ENOTDIR) from other causes, and mkdir is tried once more only to learn the system's
    // errno.
    if (QDir().mkpath(folder))
        return std::nullopt;
    struct stat info {};
    if (::stat(PathBytes(folder).constData(), &info) == 0 && !S_ISDIR(info.st_mode))
        return ENOTDIR;
    if (::mkdir(PathBytes(folder).constData(), 0700) != 0)
        return errno;
    return std::nullopt;
}

// The kept design of earlier versions joins the folder once, then its old file goes.
void TakeInLegacy(const QString &folder, std::vector<KeptFailure> &problems)
{
    const QString legacy = LegacyLastDesignPath();
    struct stat info {};
    // lstat only checks that something is there; even a dangling link or a pipe goes on to
    // ReadEntry, which decides what it is.
    if (::lstat(PathBytes(legacy).constData(), &info) != 0)
        return;
    auto entry = ReadEntry(legacy);
    if (!entry) {
        // A damaged old file is moved aside; any other failure is reported and the file is left
        // where it is.
        problems.push_back(entry.error().Kind == KeptFailureKind::Damaged ? MoveAside(legacy, QDateTime::currentDateTime())
                                                                         : entry.error());
        return;
    }
    // The old file is removed only after a successful keep. A failed keep is not reported here and
    // leaves the old file to be tried again at the next listing.
    if (KeepDesignInFolder(folder, LegacyId, entry->Design, QStringLiteral("前回終了時の設計"), entry->Kept.Time))
        ::unlink(PathBytes(legacy).constData());
}

} // namespace

QString KeptDesignsFolder()
{
    // An empty or relative XDG_STATE_HOME is ignored in favour of ~/.local/state.
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    if (stateHome.isEmpty() || !QDir::isAbsolutePath(stateHome))
        stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    return stateHome + QStringLiteral("/altivane/kept");
}

QString LegacyLastDesignPath()
{
    // The folder one level above the kept folder, so "…/altivane/last-design.json".
    return QFileInfo(KeptDesignsFolder()).absolutePath() + QStringLiteral("/last-design.json");
}

QString KeptFailureReason(const KeptFailure &failure)
{
    switch (failure.Kind) {
    case KeptFailureKind::NotRegular:
        return QStringLiteral("「%1」は通常のファイルではありません（フォルダーやパイプなど）。開かずにそのままにしました。")
            .arg(Shown(failure.Path));
    case KeptFailureKind::Unreadable:
        return QStringLiteral("「%1」を読めません。%2").arg(Shown(failure.Path), SystemReason(failure.Errno));
    case KeptFailureKind::Damaged:
        return QStringLiteral("「%1」は壊れているか、新しい版の Altivane で書かれています。").arg(Shown(failure.Path));
    case KeptFailureKind::MovedAside:
        return QStringLiteral("残された設計「%1」は壊れているか新しい版のもので読めないため、「%2」に移しました。")
            .arg(Shown(failure.Path), Shown(failure.MovedTo));
    case KeptFailureKind::NotKept:
        break;
    }
    // NotKept, and any kind the switch does not return for, is worded from the write failure.
    return QStringLiteral("設計を「%1」に残せませんでした。%2").arg(Shown(failure.Path), WriteFailureReason(failure.Write));
}

KeptListing ListKeptDesigns(const QString &folder)
{
    KeptListing listing;
    // The old file is taken in first, so it already shows in this listing, and its problems come
    // before the scan's problems.
    TakeInLegacy(folder, listing.Problems);
    Scan scan = ScanFolder(folder, true);
    for (Entry &entry : scan.Entries) {
        // Files beyond the limit stay on disk; only KeepDesignInFolder removes files.
        if (int(listing.Designs.size()) == KeptDesignLimit)
            break;
        listing.Designs.push_back(std::move(entry.Kept));
    }
    listing.Problems.insert(listing.Problems.end(), scan.Problems.begin(), scan.Problems.end());
    return listing;
}

Result<KeptDesign, KeptFailure> KeepDesignInFolder(const QString &folder, const QString &id, const RocketDesign &design,
                                                   const QString &origin, const QDateTime &now)
{
    // A folder that cannot be made is reported as NotKept, with a System write failure naming the
    // folder.
    if (const auto error = MakeFolder(folder)) {
        KeptFailure failure = Problem(KeptFailureKind::NotKept, folder);
        failure.Write = WriteFailure{WriteFailureKind::System, *error, PathBytes(folder)};
        return failure;
    }
    const DesignItemList items = DesignItems(design);
    const QString own = QDir(folder).filePath(id + Suffix);
    // No moving aside here, so damaged files are skipped silently while saving.
    Scan scan = ScanFolder(folder, false);

    // The same design kept by another document: that one only becomes the newest.
    QString file = own;
    KeptDesign kept{own, id, QString::fromStdString(design.RocketName), now, origin};
    for (const Entry &entry : scan.Entries) {
        // A match needs a different id and every item equal. For example, if documents A and B
        // hold identical items, keeping A rewrites B's file with the new time and B's origin, and
        // A's own file is removed.
        if (entry.Kept.Id != id && entry.Items == items) {
            kept = entry.Kept;
            kept.Time = now;
            file = entry.Kept.File;
            break;
        }
    }
    const auto written = WriteFileSafely(PathBytes(file), EntryBytes(items, kept.Origin, now));
    if (!written) {
        KeptFailure failure = Problem(KeptFailureKind::NotKept, file);
        failure.Write = written.error();
        return failure;
    }
    // The own file is unlinked only after the write succeeds, so the design is never absent from
    // both files.
    if (file != own)
        ::unlink(PathBytes(own).constData());

    // Beyond the limit the oldest go; the one just written is the newest.
    int count = 1;
    for (const Entry &entry : scan.Entries) {
        // The own file is skipped: it is either the file just written or the one just removed.
        if (entry.Kept.File == file || entry.Kept.File == own)
            continue;
        if (++count > KeptDesignLimit)
            ::unlink(PathBytes(entry.Kept.File).constData());
    }
    return kept;
}

Result<RocketDesign, KeptFailure> ReadKeptDesign(const QString &file)
{
    auto entry = ReadEntry(file);
    if (!entry)
        return entry.error();
    // Only the design is returned; the file's time, origin and id are dropped.
    return std::move(entry).value().Design;
}

QString NewKeptDesignId()
{
    // Within one process the atomic counter separates ids made in the same millisecond; the
    // process id separates programs running at once.
    static std::atomic<int> counter{0};
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + u'-'
        + QString::number(QCoreApplication::applicationPid()) + u'-' + QString::number(++counter);
}

} // namespace altivane
