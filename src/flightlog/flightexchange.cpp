/*
 * Writes flight records as CSV or JSON and reads either form back. Both formats follow the
 * NumberFields and EngineFields tables, so each column's key, order and range are defined once,
 * and CsvHeader fixes the column order that FlightsCsv writes and ReadCsv checks. ReadFlights
 * strips a byte-order mark, requires UTF-8 and chooses JSON or CSV from the opening characters.
 * Both readers pass each flight to FlightFrom through a key lookup, and a fault carries the line
 * it was found on for ImportFaultText.
 */
#include "flightlog/flightexchange.h"

#include "io/pathbytes.h"
#include "io/safewrite.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringDecoder>

#include <cmath>
#include <functional>

namespace altivane {

namespace {

// Written at the start of every CSV export and removed by ReadFlights before decoding.
constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");
const QString JsonFormat = QStringLiteral("altivane-flightlog");

// A number field of a flight: its key in both files, its Japanese name and its allowed range.
struct NumberField {
    const char *Key;
    const char *Name;
    // Points at the optional in FlightRecord that receives the value, so one loop reads, writes
    // and checks all five numbers.
    std::optional<double> FlightRecord::*Member;
    // Checked only on import: a launch angle of 90 is refused and 89.999 is accepted.
    double Low, High; // inclusive
};
const NumberField NumberFields[] = {
    {"predicted", "予測高度", &FlightRecord::Predicted, 0, 1e6},
    {"predictedSpeed", "予測速度", &FlightRecord::PredictedSpeed, 0, 1e5},
    {"measured", "実測高度", &FlightRecord::Measured, 0, 1e6},
    {"wind", "風速", &FlightRecord::Wind, 0, 100},
    {"launchAngle", "発射角", &FlightRecord::LaunchAngle, 0, 89.999},
};

struct TextField {
    const char *Key;
    std::string EngineFigureTexts::*Member;
};
// The order of this table fixes the six engine columns that follow "rocket". The "engine" key
// carries the motor designation.
const TextField EngineFields[] = {
    {"engine", &EngineFigureTexts::Designation},         {"engineMass", &EngineFigureTexts::EngineMass},
    {"propellantMass", &EngineFigureTexts::PropellantMass}, {"totalImpulse", &EngineFigureTexts::TotalImpulse},
    {"thrustDuration", &EngineFigureTexts::ThrustDuration}, {"delayTime", &EngineFigureTexts::DelayTime},
};

QString Number(const std::optional<double> &value)
{
    // Seventeen significant digits make the text read back as the same double. An unset value
    // becomes an empty cell.
    return value ? QString::number(*value, 'g', 17) : QString();
}

QString CsvCell(const QString &text)
{
    // Quotes a cell only when it holds a comma, a quote or a line end, and doubles the quotes
    // inside it, so a"b,c is written as "a""b,c".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QStringList CsvHeader()
{
    // The column order is uid, date, place and rocket, then the engine texts, the five numbers,
    // method, notes, the two differences, and item1 up to item DesignItemCount.
    QStringList header{QStringLiteral("uid"), QStringLiteral("date"), QStringLiteral("place"), QStringLiteral("rocket")};
    for (const TextField &field : EngineFields)
        header << QString::fromLatin1(field.Key);
    for (const NumberField &field : NumberFields)
        header << QString::fromLatin1(field.Key);
    header << QStringLiteral("method") << QStringLiteral("notes") << QStringLiteral("difference")
           << QStringLiteral("differencePercent");
    for (int item = 1; item <= DesignItemCount; ++item)
        header << QStringLiteral("item%1").arg(item);
    return header;
}

// A flight from its fields by key, each checked; the fault names the field.
using Lookup = std::function<std::optional<QString>(const QString &key)>;

// Reads fields in a fixed order and stops at the first fault. The fault's Line is 0 because only
// the caller knows the position. A key the lookup lacks reads as empty text, which fails the date
// check but leaves a number unset.
std::optional<ImportFault> FlightFrom(const Lookup &cell, FlightRecord &flight)
{
    const auto text = [&](const char *key) { return cell(QString::fromLatin1(key)).value_or(QString()); };
    flight.Uid = text("uid");
    flight.Date = text("date");
    // Accepts either an ISO date-time or an ISO date alone; empty text fails both.
    const bool dateOk = QDateTime::fromString(flight.Date, Qt::ISODate).isValid()
        || QDate::fromString(flight.Date, Qt::ISODate).isValid();
    if (!dateOk)
        return ImportFault{0, ImportReason::BadDate, QStringLiteral("date")};
    flight.Place = text("place");
    flight.Notes = text("notes");
    for (const TextField &field : EngineFields)
        flight.Engine.*field.Member = text(field.Key).toStdString();
    for (const NumberField &field : NumberFields) {
        const QString value = text(field.Key).trimmed();
        // An empty number cell leaves the optional unset, so a flight without, say, a measured
        // altitude reads back the same way.
        if (value.isEmpty())
            continue;
        bool ok = false;
        // The C locale makes "12.5" read the same under any user locale; "12,5" is refused.
        const double number = QLocale::c().toDouble(value, &ok);
        if (!ok || !std::isfinite(number) || number < field.Low || number > field.High)
            return ImportFault{0, ImportReason::BadNumber, QString::fromUtf8(field.Name)};
        flight.*field.Member = number;
    }
    const auto method = MethodFromName(text("method"));
    if (!method)
        return ImportFault{0, ImportReason::BadMethod, QStringLiteral("method")};
    flight.Method = *method;
    for (int item = 1; item <= DesignItemCount; ++item)
        flight.Design[std::size_t(item - 1)] = text(QStringLiteral("item%1").arg(item).toLatin1().constData()).toStdString();
    // The design items are checked together after all of them are read. The fault names the item
    // the check reports, for example item7.
    const auto applied = ApplyDesignItems(flight.Design);
    if (!applied)
        return ImportFault{0, ImportReason::BadDesign, QStringLiteral("item%1").arg(applied.error().Item)};
    return std::nullopt;
}

// RFC 4180 records with the line each starts on; quoted cells may hold commas, quotes and line ends.
struct CsvRecord {
    int Line;
    QStringList Cells;
};

// A character-level state machine. quoted marks the inside of a quoted cell, and cellStarted keeps
// a quote in the middle of a cell literal, so a"b stays as it is. line also counts line ends
// inside quoted cells, so each record's Line is the line it starts on.
Result<std::vector<CsvRecord>, ImportFault> CsvRecords(const QString &text)
{
    std::vector<CsvRecord> records;
    CsvRecord record{1, {}};
    QString cell;
    bool quoted = false, cellStarted = false;
    int line = 1, quoteLine = 0;
    const auto endRecord = [&] {
        record.Cells << cell;
        // A record that is a single empty cell is a blank line, including the one after the final
        // line end, and is dropped.
        if (!(record.Cells.size() == 1 && record.Cells[0].isEmpty()))
            records.push_back(record);
        // line has already moved past the line end, so the next record starts on the following
        // line.
        record = CsvRecord{line, {}};
        cell.clear();
        cellStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, "" is one literal quote. A lone quote ends quoting, but the cell
            // continues, so "ab"c reads as abc.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                if (c == u'\n')
                    ++line;
                cell += c;
            }
        } else if (c == u'"' && !cellStarted) {
            quoted = cellStarted = true;
            quoteLine = line;
        } else if (c == u',') {
            record.Cells << cell;
            cell.clear();
            cellStarted = false;
        } else if (c == u'\n') {
            ++line;
            endRecord();
        } else if (c != u'\r') {
            cell += c;
            cellStarted = true;
        }
    }
    // Reports the line where the open quote began, since line has reached the end of the file by
    // now.
    if (quoted)
        return ImportFault{quoteLine, ImportReason::UnclosedQuote, {}};
    endRecord();
    return records;
}

Result<std::vector<FlightRecord>, ImportFault> ReadCsv(const QString &text)
{
    const auto records = CsvRecords(text);
    if (!records)
        return records.error();
    if (records->empty())
        return ImportFault{0, ImportReason::NoFlights, {}};
    // Cells are looked up by header name, so the columns may appear in any order.
    const QStringList header = records->front().Cells;
    for (const QString &needed : CsvHeader()) {
        // The difference columns are derived on export, so they are neither required nor read on
        // import.
        if (!needed.startsWith(QLatin1String("difference")) && !header.contains(needed))
            return ImportFault{1, ImportReason::MissingColumn, needed};
    }
    std::vector<FlightRecord> flights;
    for (std::size_t r = 1; r < records->size(); ++r) {
        const CsvRecord &record = (*records)[r];
        // Every row must have as many cells as the header, and the fault points at the row's
        // starting line.
        if (record.Cells.size() != header.size())
            return ImportFault{record.Line, ImportReason::WrongCellCount, {}};
        FlightRecord flight;
        const auto fault = FlightFrom(
            [&](const QString &key) -> std::optional<QString> {
                const qsizetype at = header.indexOf(key);
                return at < 0 ? std::nullopt : std::optional(record.Cells[at]);
            },
            flight);
        if (fault)
            return ImportFault{record.Line, fault->Reason, fault->Field};
        flights.push_back(std::move(flight));
    }
    if (flights.empty())
        return ImportFault{0, ImportReason::NoFlights, {}};
    return flights;
}

// The line on which each element of the "flights" array starts (depth 2 objects).
std::vector<int> JsonFlightLines(const QByteArray &bytes)
{
    // Tracks nesting outside strings. The root { takes depth from 0 to 1, the flights [ takes it
    // to 2, and each flight's { is seen at depth 2. A backslash skips the next character so that
    // \" does not end a string.
    std::vector<int> lines;
    int line = 1, depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n')
            ++line;
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (c == '{' && depth == 2)
                lines.push_back(line);
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return lines;
}

Result<std::vector<FlightRecord>, ImportFault> ReadJson(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return ImportFault{int(bytes.left(error.offset).count('\n')) + 1, ImportReason::BadJson, {}};
    const QJsonObject root = document.object();
    // The root must carry the format tag and a flights array. A document whose root is an array
    // yields an empty object here and is refused.
    if (root[QLatin1String("format")].toString() != JsonFormat || !root[QLatin1String("flights")].isArray())
        return ImportFault{1, ImportReason::NotCsvOrJson, {}};
    const QJsonArray array = root[QLatin1String("flights")].toArray();
    const std::vector<int> lines = JsonFlightLines(bytes);
    std::vector<FlightRecord> flights;
    for (qsizetype i = 0; i < array.size(); ++i) {
        const int line = std::size_t(i) < lines.size() ? lines[std::size_t(i)] : 0;
        const QJsonObject object = array[i].toObject();
        FlightRecord flight;
        const auto fault = FlightFrom(
            [&](const QString &key) -> std::optional<QString> {
                // Items come from the design array by position: item3 reads design[2], and a
                // missing element counts as absent.
                if (key.startsWith(QLatin1String("item"))) {
                    const QJsonArray design = object[QLatin1String("design")].toArray();
                    const int at = key.mid(4).toInt() - 1;
                    return at < design.size() ? std::optional(design[at].toString()) : std::nullopt;
                }
                const QJsonValue value = object[key];
                // Numbers are turned back into 17-digit text so that FlightFrom has one parsing
                // path for both formats. Booleans, nulls and objects count as absent.
                if (value.isDouble())
                    return QString::number(value.toDouble(), 'g', 17);
                return value.isString() ? std::optional(value.toString()) : std::nullopt;
            },
            flight);
        if (fault)
            return ImportFault{line, fault->Reason, fault->Field};
        // The curve is optional, and each point must be a pair of numbers, time then altitude. The
        // CSV form carries no curve.
        for (const QJsonValue &point : object[QLatin1String("curve")].toArray()) {
            const QJsonArray pair = point.toArray();
            if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
                return ImportFault{line, ImportReason::BadNumber, QStringLiteral("curve")};
            flight.Curve.push_back({pair[0].toDouble(), pair[1].toDouble()});
        }
        flights.push_back(std::move(flight));
    }
    if (flights.empty())
        return ImportFault{0, ImportReason::NoFlights, {}};
    return flights;
}

} // namespace

QByteArray FlightsCsv(const std::vector<FlightRecord> &flights)
{
    // The byte-order mark comes first, then the header, and each row ends with CRLF.
    QByteArray out = ByteOrderMark.toByteArray();
    out += CsvHeader().join(u',').toUtf8() + "\r\n";
    for (const FlightRecord &flight : flights) {
        QStringList cells{CsvCell(flight.Uid), CsvCell(flight.Date), CsvCell(flight.Place), CsvCell(flight.RocketName())};
        for (const TextField &field : EngineFields)
            cells << CsvCell(QString::fromStdString(flight.Engine.*field.Member));
        for (const NumberField &field : NumberFields)
            cells << Number(flight.*field.Member);
        const auto relative = RelativeDifference(flight);
        cells << MethodName(flight.Method) << CsvCell(flight.Notes) << Number(Difference(flight))
              << Number(relative ? std::optional(*relative * 100) : std::nullopt);
        for (const std::string &item : flight.Design)
            cells << CsvCell(QString::fromStdString(item));
        out += cells.join(u',').toUtf8() + "\r\n";
    }
    return out;
}

QByteArray FlightsJson(const std::vector<FlightRecord> &flights)
{
    // The outer JSON is written by hand around each compact flight object, so each flight starts
    // on its own line, which is what lets JsonFlightLines report a line per flight.
    QByteArray out = "{\"format\":\"" + JsonFormat.toUtf8() + "\",\"version\":1,\"flights\":[";
    bool first = true;
    for (const FlightRecord &flight : flights) {
        QJsonObject object;
        object[QLatin1String("uid")] = flight.Uid;
        object[QLatin1String("date")] = flight.Date;
        object[QLatin1String("place")] = flight.Place;
        object[QLatin1String("rocket")] = flight.RocketName();
        for (const TextField &field : EngineFields)
            object[QLatin1String(field.Key)] = QString::fromStdString(flight.Engine.*field.Member);
        for (const NumberField &field : NumberFields) {
            // Unset numbers are left out, and import then leaves them unset.
            if (flight.*field.Member)
                object[QLatin1String(field.Key)] = *(flight.*field.Member);
        }
        object[QLatin1String("method")] = MethodName(flight.Method);
        object[QLatin1String("notes")] = flight.Notes;
        QJsonArray design;
        for (const std::string &item : flight.Design)
            design.append(QString::fromStdString(item));
        object[QLatin1String("design")] = design;
        QJsonArray curve;
        for (const AltitudeSample &sample : flight.Curve)
            curve.append(QJsonArray{sample.Time, sample.Altitude});
        if (!curve.isEmpty())
            object[QLatin1String("curve")] = curve;
        // The first flight is preceded by a bare line end; every later one by a comma and a line
        // end.
        out += (first ? "\n" : ",\n") + QJsonDocument(object).toJson(QJsonDocument::Compact);
        first = false;
    }
    out += "\n]}\n";
    return out;
}

Result<std::vector<FlightRecord>, ImportFault> ReadFlights(const QByteArray &file)
{
    QByteArray bytes = file;
    // The mark is removed from the bytes as well, so JSON offsets and line counts are taken
    // without it.
    if (bytes.startsWith(ByteOrderMark.toByteArray()))
        bytes.remove(0, ByteOrderMark.size());
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return ImportFault{0, ImportReason::NotUtf8, {}};
    if (text.trimmed().startsWith(u'{'))
        return ReadJson(bytes);
    // CSV is recognised only by a header that begins exactly with "uid,", so a file whose uid
    // column is not first is refused here.
    if (text.startsWith(QLatin1String("uid,")))
        return ReadCsv(text);
    return ImportFault{1, ImportReason::NotCsvOrJson, {}};
}

QString ImportFaultText(const ImportFault &fault)
{
    QString reason;
    switch (fault.Reason) {
    case ImportReason::NotUtf8: reason = QStringLiteral("UTF-8 で書かれていません。"); break;
    case ImportReason::NotCsvOrJson: reason = QStringLiteral("飛行記録の CSV でも JSON でもありません。"); break;
    case ImportReason::BadJson: reason = QStringLiteral("JSON として読めません。"); break;
    case ImportReason::MissingColumn: reason = QStringLiteral("見出しに列 %1 がありません。").arg(fault.Field); break;
    case ImportReason::WrongCellCount: reason = QStringLiteral("列の数が見出しと合いません。"); break;
    case ImportReason::UnclosedQuote: reason = QStringLiteral("引用符 \" が閉じていません。"); break;
    case ImportReason::BadDate: reason = QStringLiteral("日時が ISO-8601 の形（例 2026-05-03T10:30）ではありません。"); break;
    case ImportReason::BadNumber: reason = QStringLiteral("%1 が数値ではないか、範囲外です。").arg(fault.Field); break;
    case ImportReason::BadMethod: reason = QStringLiteral("測定方法が分かりません。"); break;
    case ImportReason::BadDesign: reason = QStringLiteral("設計の項目 %1 が読めません。").arg(fault.Field.mid(4)); break;
    case ImportReason::NoFlights: reason = QStringLiteral("飛行がひとつもありません。"); break;
    }
    if (fault.Line > 0)
        return QStringLiteral("%1 行目: %2").arg(fault.Line).arg(reason);
    return reason;
}

std::optional<QString> WriteExportFile(const QString &path, const QByteArray &bytes)
{
    // The path is converted by PathBytes for writing, and the failure message shows it with native
    // separators.
    const auto written = WriteFileSafely(PathBytes(path), bytes);
    if (!written)
        return QStringLiteral("ファイル「%1」に書き込めません。%2")
            .arg(QDir::toNativeSeparators(ReadablePath(path)), WriteFailureReason(written.error()));
    return std::nullopt;
}

} // namespace altivane
