#include "io/codepage932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace altivane {

namespace {

// The name Qt's converter knows code page 932 by; "Shift_JIS" gives the same mapping here.
constexpr const char *CodePageName = "cp932";

// Code page 932 and UTF-8 agree on the bytes 0x00 to 0x7F, so such texts need no conversion.
bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::optional<std::string> ToCodePage932(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // Invalid UTF-8 became U+FFFD above, which code page 932 cannot hold either.
    QStringEncoder encoder(CodePageName, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError())
        return std::nullopt;
    return bytes.toStdString();
}

std::optional<std::string> FromCodePage932(std::string_view bytes)
{
    if (IsAscii(bytes))
        return std::string(bytes);
    // One decoder for the texts of a thread, since making one looks the converter up each time.
    // Qt's resetState() leaves a converter's error standing, so one that failed is replaced.
    thread_local std::optional<QStringDecoder> decoder;
    if (!decoder)
        decoder.emplace(CodePageName, QStringConverter::Flag::Stateless);
    const QString text = decoder->decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!decoder->isValid() || decoder->hasError()) {
        decoder.reset();
        return std::nullopt;
    }
    return text.toStdString();
}

} // namespace altivane
