#include "io/pathbytes.h"

#include "io/codepage932.h"

#include <QStringList>

#include <cstddef>

namespace altivane {

namespace {

constexpr char16_t EscapeBase = 0xDC00;

bool IsEscapedByte(char16_t unit)
{
    return unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF;
}

// The length of the valid UTF-8 sequence at p (before end), or 0 when none starts there.
int Utf8SequenceLength(const unsigned char *p, const unsigned char *end)
{
    const unsigned char lead = *p;
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing beyond U+10FFFF
    } else
        return 0;
    if (end - p < length)
        return 0;
    if (p[1] < low || p[1] > high)
        return 0;
    for (int k = 2; k < length; ++k) {
        if (p[k] < 0x80 || p[k] > 0xBF)
            return 0;
    }
    return length;
}

const unsigned char *Bytes(const char *bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes);
}

} // namespace

bool IsValidUtf8(const char *bytes, qsizetype size)
{
    const unsigned char *p = Bytes(bytes);
    const unsigned char *const end = p + size;
    while (p != end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        // The common forms whose second byte takes the whole range 80-BF (two bytes, and three
        // but for E0 and ED), checked here; the others, and what is wrong, the long way.
        const std::ptrdiff_t left = end - p;
        if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && left >= 3 && (p[1] & 0xC0) == 0x80
            && (p[2] & 0xC0) == 0x80) {
            p += 3;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF && left >= 2 && (p[1] & 0xC0) == 0x80) {
            p += 2;
            continue;
        }
        const int length = Utf8SequenceLength(p, end);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

QString PathFromBytes(const QByteArray &bytes)
{
    // Decoded sequence by sequence, a byte order mark decodes to nothing; decoded whole, only a
    // leading one does. A valid name without one decodes the same either way, in one call.
    if (IsValidUtf8(bytes.constData(), bytes.size()) && !bytes.contains("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    QString path;
    const unsigned char *const begin = Bytes(bytes.constData());
    const unsigned char *const end = begin + bytes.size();
    for (const unsigned char *p = begin; p != end;) {
        const int length = Utf8SequenceLength(p, end);
        if (length == 0) {
            path += QChar(char16_t(EscapeBase + *p));
            ++p;
        } else {
            path += QString::fromUtf8(reinterpret_cast<const char *>(p), length);
            p += length;
        }
    }
    return path;
}

QByteArray PathBytes(const QString &path)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        // An escaped byte is a lone low surrogate: one that no high surrogate comes before.
        if (IsEscapedByte(unit) && !(i > 0 && path[i - 1].isHighSurrogate())) {
            bytes += QStringView(path).mid(runStart, i - runStart).toUtf8();
            bytes += char(unit - EscapeBase);
            runStart = i + 1;
        }
    }
    bytes += QStringView(path).mid(runStart).toUtf8();
    return bytes;
}

bool HoldsRawBytes(const QString &path)
{
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (IsEscapedByte(path[i].unicode()) && !(i > 0 && path[i - 1].isHighSurrogate()))
            return true;
    }
    return false;
}

QString ReadablePath(const QString &path)
{
    if (!HoldsRawBytes(path))
        return path;
    QStringList parts;
    for (const QByteArray &part : PathBytes(path).split('/')) {
        const QString asPath = PathFromBytes(part);
        if (!HoldsRawBytes(asPath))
            parts << asPath;
        else if (const auto text = FromCodePage932(std::string_view(part.constData(), std::size_t(part.size()))))
            parts << QString::fromStdString(*text);
        else
            parts << QString::fromUtf8(part); // U+FFFD for what reads as nothing
    }
    return parts.join(QLatin1Char('/'));
}

} // namespace altivane
