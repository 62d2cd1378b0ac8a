#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace altivane {

// One compact JSON object, written member by member in the order they are added. Strings are
// escaped as Qt's JSON writer escapes them; numbers go in as finished texts, because QJsonDocument writes a
// float's double value (59.6f as 59.599998474121094) where the figure must read as displayed.
class JsonLine
{
public:
    JsonLine &String(std::string_view key, const QString &value);
    JsonLine &Utf8String(std::string_view key, std::string_view value); // the same for a UTF-8 text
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

    QByteArray Text() const;

private:
    static constexpr std::size_t LineReserve = 1024; // a whole line of analyse --details fits
    void Key(std::string_view key);
    JsonLine &Member(std::string_view key, std::string_view valueText);
    void AppendTo(std::string &out) const; // Text() added to out

    std::string m_members; // ",\"key\":value" for each member
};

} // namespace altivane
