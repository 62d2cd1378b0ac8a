#include "cli/jsonline.h"

#include "design/numbers.h"
#include "io/pathbytes.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>

namespace altivane {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

// Appends an ASCII character as a JSON string holds it: the quote, the backslash and the control
// characters escaped (the short forms where JSON has one, \u00XX otherwise), as Qt's JSON writer
// writes them, so that lines stay as they were.
void AppendAscii(std::string &out, char16_t c)
{
    if (c >= 0x20 && c != u'"' && c != u'\\') {
        out += char(c);
        return;
    }
    out += '\\';
    switch (c) {
    case u'"': out += '"'; return;
    case u'\\': out += '\\'; return;
    case u'\b': out += 'b'; return;
    case u'\f': out += 'f'; return;
    case u'\n': out += 'n'; return;
    case u'\r': out += 'r'; return;
    case u'\t': out += 't'; return;
    default: break;
    }
    const char escape[] = {'u', '0', '0', HexDigits[c >> 4], HexDigits[c & 0xF]};
    out.append(escape, sizeof escape);
}

// Appends text as a JSON string token, in UTF-8. A lone surrogate has no UTF-8 form: it goes as
// its \uXXXX escape.
void AppendStringToken(std::string &out, QStringView text)
{
    out += '"';
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    while (p != end) {
        const char16_t c = *p++;
        if (c < 0x80) {
            AppendAscii(out, c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && p != end && QChar::isLowSurrogate(*p)) {
            const char32_t code = QChar::surrogateToUcs4(c, *p++);
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            const char escape[] = {'\\', 'u', HexDigits[c >> 12], HexDigits[(c >> 8) & 0xF], HexDigits[(c >> 4) & 0xF],
                                   HexDigits[c & 0xF]};
            out.append(escape, sizeof escape);
        }
    }
    out += '"';
}

// The same for a UTF-8 text: valid UTF-8 is copied as it is, but for the escapes; anything else
// goes the way of QString::fromUtf8 (U+FFFD for what does not read).
void AppendUtf8Token(std::string &out, std::string_view text)
{
    if (!IsValidUtf8(text.data(), qsizetype(text.size()))) {
        AppendStringToken(out, QString::fromUtf8(text.data(), qsizetype(text.size())));
        return;
    }
    out += '"';
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text.data() + runStart, i - runStart);
        AppendAscii(out, c);
        runStart = i + 1;
    }
    out.append(text.data() + runStart, text.size() - runStart);
    out += '"';
}

// The shortest text that reads back as the same value into out; null for infinity and NaN,
// which JSON has no token for.
template <typename T>
void AppendShortest(std::string &out, T value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

} // namespace

void JsonLine::Key(std::string_view key)
{
    // Keys are this program's own ASCII names, so they need no escaping.
    assert(key.find_first_of("\"\\") == std::string_view::npos);
    if (m_members.empty())
        m_members.reserve(LineReserve);
    m_members += ",\"";
    m_members += key;
    m_members += "\":";
}

JsonLine &JsonLine::Member(std::string_view key, std::string_view valueText)
{
    Key(key);
    m_members += valueText;
    return *this;
}

JsonLine &JsonLine::String(std::string_view key, const QString &value)
{
    Key(key);
    AppendStringToken(m_members, value);
    return *this;
}

JsonLine &JsonLine::Utf8String(std::string_view key, std::string_view value)
{
    Key(key);
    AppendUtf8Token(m_members, value);
    return *this;
}

JsonLine &JsonLine::Bool(std::string_view key, bool value)
{
    return Member(key, value ? "true" : "false");
}

JsonLine &JsonLine::Integer(std::string_view key, std::int64_t value)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return Member(key, std::string_view(buffer.data(), std::size_t(result.ptr - buffer.data())));
}

JsonLine &JsonLine::Null(std::string_view key)
{
    return Member(key, "null");
}

JsonLine &JsonLine::Strings(std::string_view key, const QStringList &values)
{
    Key(key);
    m_members += '[';
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            m_members += ',';
        AppendStringToken(m_members, values[i]);
    }
    m_members += ']';
    return *this;
}

JsonLine &JsonLine::Objects(std::string_view key, const QList<JsonLine> &objects)
{
    Key(key);
    m_members += '[';
    for (qsizetype i = 0; i < objects.size(); ++i) {
        if (i > 0)
            m_members += ',';
        objects[i].AppendTo(m_members);
    }
    m_members += ']';
    return *this;
}

JsonLine &JsonLine::Object(std::string_view key, const JsonLine &object)
{
    Key(key);
    object.AppendTo(m_members);
    return *this;
}

void JsonLine::AppendTo(std::string &out) const
{
    if (m_members.empty()) {
        out += "{}";
        return;
    }
    out += '{';
    out.append(m_members, 1);
    out += '}';
}

QByteArray JsonLine::Text() const
{
    if (m_members.empty())
        return QByteArrayLiteral("{}");
    QByteArray text(qsizetype(m_members.size() + 1), Qt::Uninitialized);
    char *out = text.data();
    *out++ = '{';
    std::memcpy(out, m_members.data() + 1, m_members.size() - 1);
    out[m_members.size() - 1] = '}';
    return text;
}

// JSON has no token for infinity or NaN; a finished run never holds one, but null keeps the
// line valid if it ever did.
JsonLine &JsonLine::DisplayedFigure(std::string_view key, float value)
{
    if (!std::isfinite(value))
        return Member(key, "null");
    return Member(key, DisplayNumber(value));
}

JsonLine &JsonLine::ExactDouble(std::string_view key, std::optional<double> value)
{
    return value ? Number(key, *value) : Null(key);
}

JsonLine &JsonLine::ExactFloat(std::string_view key, float value)
{
    Key(key);
    AppendShortest(m_members, value);
    return *this;
}

JsonLine &JsonLine::Number(std::string_view key, double value)
{
    Key(key);
    AppendShortest(m_members, value);
    return *this;
}

} // namespace altivane
