#include "cli/jsonline.h"

#include "design/numbers.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>

namespace altivane {

namespace {

// A string as a JSON string token, escaped by Qt.
QByteArray StringToken(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2); // without the brackets of ["..."]
}

// The shortest text that reads back as the same value; null for infinity and NaN, which JSON
// has no token for.
template <typename T>
QByteArray ShortestText(T value)
{
    if (!std::isfinite(value))
        return "null";
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QByteArray(buffer.data(), result.ptr - buffer.data());
}

} // namespace

JsonLine &JsonLine::Member(std::string_view key, const QByteArray &valueText)
{
    // Keys are this program's own ASCII names, so they need no escaping.
    assert(key.find_first_of("\"\\") == std::string_view::npos);
    m_members += ",\"";
    m_members.append(key.data(), static_cast<qsizetype>(key.size()));
    m_members += "\":";
    m_members += valueText;
    return *this;
}

JsonLine &JsonLine::String(std::string_view key, const QString &value)
{
    return Member(key, StringToken(value));
}

JsonLine &JsonLine::Bool(std::string_view key, bool value)
{
    return Member(key, value ? "true" : "false");
}

JsonLine &JsonLine::Integer(std::string_view key, std::int64_t value)
{
    return Member(key, QByteArray::number(value));
}

JsonLine &JsonLine::Null(std::string_view key)
{
    return Member(key, "null");
}

JsonLine &JsonLine::Strings(std::string_view key, const QStringList &values)
{
    return Member(key, QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact));
}

JsonLine &JsonLine::Objects(std::string_view key, const QList<JsonLine> &objects)
{
    QByteArray array = "[";
    for (qsizetype i = 0; i < objects.size(); ++i)
        array += (i ? "," : "") + objects[i].Text();
    return Member(key, array + ']');
}

JsonLine &JsonLine::Object(std::string_view key, const JsonLine &object)
{
    return Member(key, object.Text());
}

// JSON has no token for infinity or NaN; a finished run never holds one, but null keeps the
// line valid if it ever did.
JsonLine &JsonLine::DisplayedFigure(std::string_view key, float value)
{
    if (!std::isfinite(value))
        return Member(key, "null");
    return Member(key, QByteArray::fromStdString(DisplayNumber(value)));
}

JsonLine &JsonLine::ExactDouble(std::string_view key, std::optional<double> value)
{
    return value ? Number(key, *value) : Null(key);
}

JsonLine &JsonLine::ExactFloat(std::string_view key, float value)
{
    return Member(key, ShortestText(value));
}

JsonLine &JsonLine::Number(std::string_view key, double value)
{
    return Member(key, ShortestText(value));
}

} // namespace altivane
