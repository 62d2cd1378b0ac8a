#include "io/designfileio.h"

#include "design/designfile.h"
#include "io/codepage932.h"
#include "io/pathbytes.h"
#include "io/safewrite.h"
#include "io/systemreason.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace altivane {

namespace {

constexpr qint64 ReadChunkBytes = 64 * 1024;

// How much of a rejected item a message quotes.
constexpr qsizetype QuotedItemLength = 20;

QString Caption(int item)
{
    const std::string_view caption = DesignItemCaption(item);
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

QString ShownPath(const QString &path)
{
    return QDir::toNativeSeparators(ReadablePath(path));
}

QString CannotLoad(const QString &path, const QString &reason)
{
    return QStringLiteral("ファイル「%1」を読み込めませんでした。%2").arg(ShownPath(path), reason);
}

DesignFileError Problem(DesignFileProblem problem, const QString &path, int error = 0)
{
    DesignFileError failure;
    failure.Problem = problem;
    failure.Path = path;
    failure.Errno = error;
    return failure;
}

DesignFileError OpenFailed(const QString &path, int error)
{
    if (error == ENOENT)
        return Problem(DesignFileProblem::Missing, path, error);
    if (error == EISDIR)
        return Problem(DesignFileProblem::Folder, path, error);
    return Problem(DesignFileProblem::System, path, error);
}

DesignFileError AtItem(DesignFileProblem problem, const QString &path, int item)
{
    DesignFileError failure = Problem(problem, path);
    failure.Item = item;
    return failure;
}

QString ItemText(QString text)
{
    if (text.size() > QuotedItemLength)
        text = text.left(QuotedItemLength) + QStringLiteral("…");
    return text;
}

// What a name that could not be opened as a regular file is: the reason a look at it gives, as
// when it is looked at before opening.
DesignFileError NotOpened(const QString &path, const QByteArray &name, int openError)
{
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return OpenFailed(path, errno);
    if (S_ISDIR(info.st_mode))
        return OpenFailed(path, EISDIR);
    if (!S_ISREG(info.st_mode))
        return Problem(DesignFileProblem::NotRegular, path);
    return OpenFailed(path, openError);
}

// Reads at most MaxDesignBytes of a regular file. Opens without waiting and looks at what was
// opened before reading, so that a pipe or a device never holds the program up.
Result<QByteArray, DesignFileError> ReadFileStart(const QString &path, qint64 &fileSize)
{
    const QByteArray name = PathBytes(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return NotOpened(path, name, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (S_ISDIR(info.st_mode))
            return OpenFailed(path, EISDIR);
        return Problem(DesignFileProblem::NotRegular, path);
    }
    fileSize = info.st_size;
    // The size the file gives is what is asked for, and reading ends there without one more call
    // to find the end; a size of 0, as some system files give, reads on until the end.
    const qint64 expected = std::min(qint64(info.st_size), MaxDesignBytes);
    QByteArray bytes;
    while (bytes.size() < MaxDesignBytes) {
        const qsizetype start = bytes.size();
        const qint64 wanted = expected > start ? expected - start : ReadChunkBytes;
        bytes.resize(start + std::min({ReadChunkBytes, MaxDesignBytes - start, wanted}));
        const ssize_t got = ::read(fd, bytes.data() + start, std::size_t(bytes.size() - start));
        if (got < 0 && errno == EINTR) {
            bytes.resize(start);
            continue;
        }
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return Problem(DesignFileProblem::ReadFailed, path, error);
        }
        bytes.resize(start + got);
        if (got == 0 || (expected > 0 && bytes.size() >= expected))
            break;
    }
    ::close(fd);
    return bytes;
}

// The length of a valid UTF-8 text in UTF-16 code units, as a text box counts its characters:
// one for each sequence, two for one beyond U+FFFF.
qsizetype Utf16Length(std::string_view utf8)
{
    qsizetype length = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        length += (byte & 0xC0) != 0x80 ? 1 : 0;
        length += byte >= 0xF0 ? 1 : 0;
    }
    return length;
}

bool AllAscii(const std::string &text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether the items look like text saved by an editor in UTF-8: some are not ASCII, all are UTF-8.
bool LooksLikeUtf8(const DesignItemList &items)
{
    if (std::all_of(items.begin(), items.end(), AllAscii))
        return false; // the common case, at a glance
    bool anyNonAscii = false;
    for (const std::string &item : items) {
        if (!IsValidUtf8(item.data(), qsizetype(item.size())))
            return false;
        anyNonAscii = anyNonAscii || !AllAscii(item);
    }
    return anyNonAscii;
}

// The bytes of a design's file, or the captions of the fields that the file cannot hold:
// a double quote would end its item early (the format has no escape), and a character
// outside code page 932 has no bytes at all.
Result<std::string, QList<int>> EncodedLine(const RocketDesign &design)
{
    const DesignItemList items = DesignItems(design);
    DesignItemList bytes;
    QList<int> unstorable;
    for (int i = 0; i < DesignItemCount; ++i) {
        const std::string &text = items[std::size_t(i)];
        auto encoded = text.find('"') == std::string::npos ? ToCodePage932(text) : std::nullopt;
        if (encoded)
            bytes[std::size_t(i)] = std::move(*encoded);
        else
            unstorable.append(i + 1);
    }
    if (!unstorable.isEmpty())
        return unstorable;
    return WriteDesignLine(bytes);
}

} // namespace

Result<LoadedDesign, DesignFileError> LoadDesignFile(const QString &path)
{
    if (path.isEmpty())
        return Problem(DesignFileProblem::NoName, path);
    qint64 fileSize = 0;
    const auto bytes = ReadFileStart(path, fileSize);
    if (!bytes)
        return bytes.error();

    auto line = ReadDesignLineNotingCuts(std::string_view(bytes->constData(), std::size_t(bytes->size())));
    if (!line)
        return Problem(fileSize > MaxDesignBytes ? DesignFileProblem::TooLarge : DesignFileProblem::NotDesignFile, path);
    const bool utf8 = LooksLikeUtf8(line->Items);

    // Each item is turned into UTF-8 in its place.
    DesignItemList &items = line->Items;
    for (int i = 0; i < DesignItemCount; ++i) {
        std::string &raw = items[std::size_t(i)];
        if (AllAscii(raw) && qsizetype(raw.size()) <= MaxItemCharacters)
            continue; // the same in both encodings: nothing to convert
        auto text = FromCodePage932(raw);
        if (!text) {
            DesignFileError failure = AtItem(DesignFileProblem::NotCodePage932, path, i + 1);
            failure.LooksLikeUtf8 = utf8;
            return failure;
        }
        // A text box holds no more: the rest would be cut off when shown and lost at the next save.
        const qsizetype length = Utf16Length(*text);
        if (length > MaxItemCharacters) {
            DesignFileError failure = AtItem(DesignFileProblem::ItemTooLong, path, i + 1);
            failure.Length = length;
            return failure;
        }
        items[std::size_t(i)] = std::move(*text);
    }

    auto design = ApplyDesignItems(std::move(items)); // left whole when an item is refused
    if (!design) {
        const int item = design.error().Item;
        DesignFileError failure = AtItem(DesignFileProblem::BadItem, path, item);
        failure.ItemText = QString::fromStdString(items[std::size_t(item - 1)]);
        return failure;
    }

    QStringList warnings;
    for (const int item : line->CutItems)
        warnings << QStringLiteral("%1 番目の項目（%2）は、途中の「\"」から後ろの文字が読み込まれていません。")
                        .arg(item)
                        .arg(Caption(item));
    if (utf8)
        warnings << QStringLiteral("このファイルは UTF-8 で保存されているようです。シフトJISとして読み込んだため、日本語の文字が正しく表示されていない可能性があります。");
    // Made where it is returned: the design's texts are moved once more only, into their place.
    return Result<LoadedDesign, DesignFileError>(std::in_place, std::move(design).value(), std::move(warnings));
}

QString DesignFileMessage(const DesignFileError &error)
{
    const QString &path = error.Path;
    const int item = error.Item;
    switch (error.Problem) {
    case DesignFileProblem::NoName:
        return QStringLiteral("ファイルを読み込めませんでした。ファイル名が指定されていません。");
    case DesignFileProblem::Missing:
        return CannotLoad(path, QStringLiteral("ファイルが見つかりません。"));
    case DesignFileProblem::Folder:
        return CannotLoad(path, QStringLiteral("ファイルではなくフォルダーです。"));
    case DesignFileProblem::NotRegular:
        return CannotLoad(path, QStringLiteral("通常のファイルではありません。"));
    case DesignFileProblem::System:
        return CannotLoad(path, SystemReason(error.Errno));
    case DesignFileProblem::ReadFailed:
        return CannotLoad(path, QStringLiteral("読み取りの途中でエラーが起きました。%1").arg(SystemReason(error.Errno)));
    case DesignFileProblem::TooLarge:
        return CannotLoad(path, QStringLiteral("ファイルが大きすぎます。設計ファイルとして読むのは最初の %1 MiB までですが、そこまでに %2 個の項目がそろっていません。")
                                    .arg(MaxDesignBytes / BytesPerMebibyte)
                                    .arg(DesignItemCount));
    case DesignFileProblem::NotDesignFile:
        return CannotLoad(path, QStringLiteral("設計ファイルではないか、途中で切れています（%1 個の項目がそろっていません）。")
                                    .arg(DesignItemCount));
    case DesignFileProblem::NotCodePage932:
        return CannotLoad(path, QStringLiteral("%1 番目の項目（%2）に、シフトJISとして読めない文字があります。%3")
                                    .arg(item)
                                    .arg(Caption(item),
                                         error.LooksLikeUtf8 ? QStringLiteral("このファイルは UTF-8 で保存されているようです。") : QString()));
    case DesignFileProblem::ItemTooLong:
        return CannotLoad(path, QStringLiteral("%1 番目の項目（%2）が %3 文字あり、入力欄に入る %4 文字を超えています。")
                                    .arg(item)
                                    .arg(Caption(item))
                                    .arg(error.Length)
                                    .arg(MaxItemCharacters));
    case DesignFileProblem::BadItem:
        return CannotLoad(path, QStringLiteral("%1 番目の項目（%2）の値「%3」は使えません。")
                                    .arg(item)
                                    .arg(Caption(item), ItemText(error.ItemText)));
    case DesignFileProblem::Unstorable: {
        QStringList captions;
        for (const int unstorable : error.Items)
            captions << Caption(unstorable);
        return QStringLiteral("設計を保存できませんでした。次の欄に、ファイルに書けない文字（\" またはシフトJISにない文字）があります：%1")
            .arg(captions.join(QStringLiteral("、")));
    }
    case DesignFileProblem::WriteFailed:
        if (path.isEmpty())
            return QStringLiteral("設計を保存できませんでした。ファイル名が指定されていません。");
        return QStringLiteral("設計を保存できませんでした。ファイル「%1」に書き込めません。%2")
            .arg(ShownPath(path), WriteFailureReason(error.Write));
    }
    return {};
}

Result<std::monostate, DesignFileError> SaveDesignFile(const QString &path, const RocketDesign &design)
{
    const auto line = EncodedLine(design);
    if (!line) {
        DesignFileError failure = Problem(DesignFileProblem::Unstorable, path);
        failure.Items = line.error();
        return failure;
    }
    if (path.isEmpty())
        return Problem(DesignFileProblem::WriteFailed, path);

    const auto written = WriteFileSafely(PathBytes(path), QByteArray::fromStdString(*line));
    if (!written) {
        DesignFileError failure = Problem(DesignFileProblem::WriteFailed, path, written.error().Errno);
        failure.Write = written.error();
        return failure;
    }
    return std::monostate{};
}

} // namespace altivane
