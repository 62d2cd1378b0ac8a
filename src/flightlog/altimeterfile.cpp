/*
 * Turns an altimeter's CSV file into a track in three stages: read the bytes under a 64 MiB cap,
 * decode them as UTF-8 or else code page 932, then parse them with ReadAltimeterCsv. Each failure
 * becomes a Japanese sentence that names the file.
 */
#include "flightlog/altimeterfile.h"

#include "flightlog/flightlogtexts.h"
#include "io/codepage932.h"

#include <QFile>
#include <QStringDecoder>

namespace altivane {

std::optional<std::string> AltimeterText(const QByteArray &bytes)
{
    // The decoded text is discarded; the decoder only tells whether the bytes are valid UTF-8.
    // Valid bytes are returned unchanged, so a byte-order mark stays in the text.
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(bytes);
    if (!utf8.hasError())
        return bytes.toStdString();
    return FromCodePage932(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

Result<std::string, QString> LoadAltimeterText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("ファイル「%1」を開けません。%2").arg(path, file.errorString());
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > MaxAltimeterFileBytes)
        return QStringLiteral("ファイル「%1」は大きすぎます（64 MiB まで）。").arg(path);
    auto text = AltimeterText(file.readAll());
    if (!text)
        return QStringLiteral("ファイル「%1」は UTF-8 でもシフト JIS（コードページ 932）でもありません。").arg(path);
    return std::move(*text);
}

Result<AltimeterTrack, QString> AltimeterTrackOf(const QString &path, std::string_view text,
                                                 const AltimeterCsvOptions &options)
{
    auto track = ReadAltimeterCsv(text, options);
    if (!track)
        return QStringLiteral("ファイル「%1」を読めません。%2").arg(path, AltimeterCsvFaultText(track.error()));
    return std::move(track).value();
}

Result<AltimeterTrack, QString> ReadAltimeterFile(const QString &path, const AltimeterCsvOptions &options)
{
    const auto text = LoadAltimeterText(path);
    if (!text)
        return text.error();
    return AltimeterTrackOf(path, text.value(), options);
}

} // namespace altivane
