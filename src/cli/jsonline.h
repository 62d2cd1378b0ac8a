#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string_view>

namespace altivane {

// One compact JSON object, written member by member in the order they are added. Strings are
// escaped by Qt's JSON writer; numbers go in as finished texts, because QJsonDocument writes a
// float's double value (59.6f as 59.599998474121094) where the figure must read as displayed.
class JsonLine
{
public:
    JsonLine &String(std::string_view key, const QString &value);
    JsonLine &Bool(std::string_view key, bool value);
    JsonLine &Integer(std::string_view key, std::int64_t value);
    JsonLine &Null(std::string_view key);
    JsonLine &Object(std::string_view key, const JsonLine &object);
    JsonLine &Strings(std::string_view key, const QStringList &values);
    JsonLine &Objects(std::string_view key, const QList<JsonLine> &objects);

    // The figure as the launch display writes it (DisplayNumber).
    JsonLine &DisplayedFigure(std::string_view key, float value);
    // The shortest text that reads back as the same float.
    JsonLine &ExactFloat(std::string_view key, float value);
    // The shortest text that reads back as the same double: unrounded figures.
    JsonLine &Number(std::string_view key, double value);
    // The shortest text that reads back as the same double (unrounded figures); null for none.
    JsonLine &ExactDouble(std::string_view key, std::optional<double> value);

    QByteArray Text() const { return m_members.isEmpty() ? QByteArray("{}") : '{' + m_members.mid(1) + '}'; }

private:
    JsonLine &Member(std::string_view key, const QByteArray &valueText);

    QByteArray m_members; // ",\"key\":value" for each member
};

} // namespace altivane
