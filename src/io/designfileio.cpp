#include "io/designfileio.h"

#include "design/designfile.h"
#include "io/codepage932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

namespace altivane {

namespace {

// The reader ignores whatever follows item 41, so a file is read only this far. The largest
// design the window can hold (41 fields of 32,767 characters, two bytes each) fits.
constexpr qint64 MaxDesignBytes = qint64(8) * 1024 * 1024;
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
    return QDir::toNativeSeparators(path);
}

QString CannotLoad(const QString &path, const QString &reason)
{
    return QStringLiteral("ファイル「%1」を読み込めませんでした。%2").arg(ShownPath(path), reason);
}

QString ItemText(const std::string &utf8)
{
    QString text = QString::fromStdString(utf8);
    if (text.size() > QuotedItemLength)
        text = text.left(QuotedItemLength) + QStringLiteral("…");
    return text;
}

// The bytes of a design's file, or the captions of the fields that the file cannot hold:
// a double quote would end its item early (the format has no escape), and a character
// outside code page 932 has no bytes at all.
Result<std::string, QStringList> EncodedLine(const RocketDesign &design)
{
    const DesignItemList items = DesignItems(design);
    DesignItemList bytes;
    QStringList unstorable;
    for (int i = 0; i < DesignItemCount; ++i) {
        const std::string &text = items[std::size_t(i)];
        auto encoded = text.find('"') == std::string::npos ? ToCodePage932(text) : std::nullopt;
        if (encoded)
            bytes[std::size_t(i)] = std::move(*encoded);
        else
            unstorable.append(Caption(i + 1));
    }
    if (!unstorable.isEmpty())
        return unstorable;
    return WriteDesignLine(bytes);
}

} // namespace

Result<RocketDesign, QString> LoadDesignFile(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("ファイルを読み込めませんでした。ファイル名が指定されていません。");
    // Look before opening: opening a pipe would wait for a writer, and a device may never end.
    const QFileInfo info(path);
    if (!info.isFile()) {
        if (!info.exists())
            return CannotLoad(path, QStringLiteral("ファイルが見つかりません。"));
        if (info.isDir())
            return CannotLoad(path, QStringLiteral("ファイルではなくフォルダーです。"));
        return CannotLoad(path, QStringLiteral("通常のファイルではありません。"));
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return CannotLoad(path, QStringLiteral("ファイルを開けません。"));
    QByteArray bytes;
    while (bytes.size() < MaxDesignBytes) {
        const QByteArray chunk = file.read(std::min(ReadChunkBytes, MaxDesignBytes - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (file.error() != QFileDevice::NoError)
        return CannotLoad(path, QStringLiteral("読み取りの途中でエラーが起きました。"));
    file.close();

    const auto rawItems = ReadDesignLine(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!rawItems)
        return CannotLoad(path, QStringLiteral("設計ファイルではないか、途中で切れています（%1 個の項目がそろっていません）。")
                                    .arg(DesignItemCount));

    DesignItemList items;
    for (int i = 0; i < DesignItemCount; ++i) {
        auto text = FromCodePage932((*rawItems)[std::size_t(i)]);
        if (!text)
            return CannotLoad(path, QStringLiteral("%1 番目の項目（%2）に、シフトJISとして読めない文字があります。")
                                        .arg(i + 1)
                                        .arg(Caption(i + 1)));
        items[std::size_t(i)] = std::move(*text);
    }

    auto design = ApplyDesignItems(items);
    if (!design) {
        const int item = design.error().Item;
        return CannotLoad(path, QStringLiteral("%1 番目の項目（%2）の値「%3」は使えません。")
                                    .arg(item)
                                    .arg(Caption(item), ItemText(items[std::size_t(item - 1)])));
    }
    return std::move(design).value();
}

std::optional<QString> SaveDesignFile(const QString &path, const RocketDesign &design)
{
    const auto line = EncodedLine(design);
    if (!line)
        return QStringLiteral("設計を保存できませんでした。次の欄に、ファイルに書けない文字（\" またはシフトJISにない文字）があります：%1")
            .arg(line.error().join(QStringLiteral("、")));
    if (path.isEmpty())
        return QStringLiteral("設計を保存できませんでした。ファイル名が指定されていません。");

    const QString cannotWrite = QStringLiteral("設計を保存できませんでした。ファイル「%1」に書き込めません。").arg(ShownPath(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannotWrite;
    // QSaveFile 6.4 buffers the line and writes it out while committing, where a write cut
    // short (disk full, file size limit) goes unnoticed and the shortened file replaces the
    // old one. Flushing first and checking it catches that before anything is renamed.
    const auto size = static_cast<qint64>(line->size());
    if (file.write(line->data(), size) != size || !file.flush()) {
        file.cancelWriting();
        return cannotWrite;
    }
    if (!file.commit())
        return cannotWrite;
    return std::nullopt;
}

} // namespace altivane
