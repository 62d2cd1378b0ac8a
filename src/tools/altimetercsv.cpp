/*
 * Turns an altimeter's CSV text into a track of time and altitude samples, and probes a file to
 * suggest which columns to read. Both entry points work the same way up front. They drop a leading
 * byte-order mark and split lines on LF, allowing an optional CR. They skip blank lines and pick
 * the separator through SeparatorOf. Cells are read with Number, where a semicolon separator makes
 * a comma the decimal point. ProbeAltimeterCsv's Suggested field is the same AltimeterCsvOptions
 * type that ReadAltimeterCsv takes. ReadAltimeterCsv fills the track in one pass and keeps the
 * peak as it goes.
 */
#include "tools/altimetercsv.h"

#include "design/units.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

namespace altivane {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Strips spaces, tabs and double quotes from both ends, so a quoted cell with padding reads as its
// number. A cell made only of those characters gives an empty view.
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\"");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\"");
    return text.substr(first, last - first + 1);
}

// A number in the C form; with decimalComma a comma stands for the point.
std::optional<double> Number(std::string_view cell, bool decimalComma)
{
    cell = Trimmed(cell);
    if (cell.empty())
        return std::nullopt;
    // The copy must live to the end of the function, because cell points into it after the swap.
    // For example, "12,5" becomes "12.5".
    std::string local;
    if (decimalComma && cell.find(',') != std::string_view::npos) {
        local.assign(cell);
        for (char &c : local) {
            if (c == ',')
                c = '.';
        }
        cell = local;
    }
    // from_chars accepts a leading minus but not a plus, so one plus is dropped here and "+3"
    // reads as 3.
    if (cell.front() == '+')
        cell.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The whole cell must be consumed, so "12m" fails. from_chars also accepts "inf" and "nan",
    // which isfinite turns away.
    if (error != std::errc() || end != cell.data() + cell.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The cell of a line in a column counted from 1, or nothing when the line is shorter.
std::optional<std::string_view> Cell(std::string_view line, char separator, int column)
{
    // Skips column − 1 separators. Column 3 of "a,b" fails at the second skip and gives nothing.
    // The last column of "a,b," gives an empty view rather than nothing.
    for (int i = 1; i < column; ++i) {
        const auto at = line.find(separator);
        if (at == std::string_view::npos)
            return std::nullopt;
        line.remove_prefix(at + 1);
    }
    return line.substr(0, line.find(separator));
}

// The separator of the file: the chosen one, or for Auto the semicolon when the text has one.
char SeparatorOf(std::string_view text, CsvSeparator choice)
{
    // Auto looks at the whole text, header included. A single semicolon anywhere switches the
    // whole file to semicolons and decimal commas.
    if (choice == CsvSeparator::Auto)
        return text.find(';') != std::string_view::npos ? ';' : ',';
    return choice == CsvSeparator::Semicolon ? ';' : ',';
}

// Splits at every separator. A line without any gives one cell, and a trailing separator gives an
// empty last cell.
std::vector<std::string_view> Cells(std::string_view line, char separator)
{
    std::vector<std::string_view> cells;
    for (;;) {
        const auto at = line.find(separator);
        cells.push_back(line.substr(0, at));
        if (at == std::string_view::npos)
            return cells;
        line.remove_prefix(at + 1);
    }
}

// Whether a column name holds one of the words, ASCII letters compared in either case.
bool Names(std::string_view name, std::initializer_list<std::string_view> words)
{
    // Only ASCII letters are lowered, so UTF-8 words such as "höhe" or "高度" match only as typed.
    // The match is a substring, so "altitude_ft" holds both "alt" and "ft".
    std::string lower(name);
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    for (const std::string_view word : words) {
        if (lower.find(word) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

Result<AltimeterTrack, AltimeterCsvFault> ReadAltimeterCsv(std::string_view text, const AltimeterCsvOptions &options)
{
    using R = AltimeterCsvReason;
    if (options.TimeColumn < 1 || options.AltitudeColumn < 1 || options.TimeColumn == options.AltitudeColumn)
        return AltimeterCsvFault{0, R::BadColumnChoice};
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());

    const char separator = SeparatorOf(text, options.Separator);
    const bool decimalComma = separator == ';';
    // Only the altitude is converted; times are always taken as seconds.
    const double toMetres = options.Unit == AltitudeUnit::Feet ? MetresPerFoot : 1.0;

    AltimeterTrack track;
    bool inData = false;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // lineNumber counts every line, blank ones included, so a fault's line matches what an
        // editor shows.
        ++lineNumber;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Blank lines count neither as header nor as data, wherever they stand, and never end the
        // header.
        if (Trimmed(line).empty())
            continue;

        const auto timeCell = Cell(line, separator, options.TimeColumn);
        const auto altitudeCell = Cell(line, separator, options.AltitudeColumn);
        // A missing cell is read as empty and so as no number. Before the data starts, this just
        // makes the line header.
        const std::optional<double> time = Number(timeCell.value_or(std::string_view()), decimalComma);
        const std::optional<double> altitude = Number(altitudeCell.value_or(std::string_view()), decimalComma);
        // Until a line has numbers in both chosen columns, any line is header, so a short or
        // text-only line never faults there. The first such line switches to data and is kept as
        // the first sample.
        if (!inData) {
            if (!time || !altitude) {
                ++track.HeaderLines;
                continue;
            }
            inData = true;
        } else if (!timeCell || !altitudeCell) {
            return AltimeterCsvFault{lineNumber, R::MissingColumn};
        } else if (!time || !altitude) {
            return AltimeterCsvFault{lineNumber, R::NotANumber};
        } else if (time.value() < track.Samples.back().Time) {
            return AltimeterCsvFault{lineNumber, R::TimeGoesBack};
        }
        const AltitudeSample sample{time.value(), altitude.value() * toMetres};
        // The strict comparison keeps the first of equal highest altitudes, so PeakTime is the
        // earliest of them.
        if (track.Samples.empty() || sample.Altitude > track.Peak) {
            track.Peak = sample.Altitude;
            track.PeakTime = sample.Time;
        }
        track.Samples.push_back(sample);
    }
    // Reached only when every non-blank line was header.
    if (track.Samples.empty())
        return AltimeterCsvFault{0, R::NoData};
    return track;
}

// Stops at the first non-blank line with at least two numeric cells and reports from it. With no
// such line, the result has Count 0, no names, and the default options apart from the separator
// choice.
AltimeterColumns ProbeAltimeterCsv(std::string_view text, CsvSeparator choice)
{
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    const char separator = SeparatorOf(text, choice);
    AltimeterColumns columns;
    // The choice is passed on unresolved, so Auto stays Auto and the reader resolves it the same
    // way.
    columns.Suggested.Separator = choice;
    std::string_view previous;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (Trimmed(line).empty())
            continue;
        const std::vector<std::string_view> cells = Cells(line, separator);
        std::vector<int> numeric;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (Number(cells[i], separator == ';'))
                numeric.push_back(int(i) + 1);
        }
        if (numeric.size() < 2) {
            // Only non-blank lines without two numbers become the candidate header. The names
            // therefore come from the nearest such line above the data, even with blank lines
            // between.
            previous = line;
            continue;
        }
        columns.Count = int(cells.size());
        const std::vector<std::string_view> names = Cells(previous, separator);
        // Names are taken only when the header has as many cells as the data line; otherwise Names
        // stays empty and the choice falls to numeric columns.
        if (!previous.empty() && names.size() == cells.size()) {
            for (const std::string_view name : names)
                columns.Names.emplace_back(Trimmed(name));
        }
        int time = 0, altitude = 0;
        // Each name is tried for time first, so a name holding both a time word and an altitude
        // word is taken as time. Only the first match of each kind is kept.
        for (int i = 1; i <= int(columns.Names.size()); ++i) {
            const std::string &name = columns.Names[std::size_t(i - 1)];
            if (!time && Names(name, {"time", "sec", "zeit", "時刻", "時間", "秒"}))
                time = i;
            else if (!altitude && Names(name, {"alt", "height", "hoehe", "höhe", "elev", "高度", "高さ"}))
                altitude = i;
        }
        // Example: numbers in columns 1, 2 and 3, with "Altitude" naming column 1, give altitude
        // 1, so time falls to column 2.
        if (!time)
            time = numeric[0] != altitude ? numeric[0] : numeric[1];
        // Altitude falls to the first numeric column other than time. Since numeric holds at least
        // two distinct columns, one is always found.
        if (!altitude) {
            for (const int column : numeric) {
                if (column != time) {
                    altitude = column;
                    break;
                }
            }
        }
        columns.Suggested.TimeColumn = time;
        columns.Suggested.AltitudeColumn = altitude;
        // The unit comes from the altitude column's name only, and only when names were read.
        // Without names, the default of metres stays.
        if (altitude <= int(columns.Names.size())
            && Names(columns.Names[std::size_t(altitude - 1)], {"ft", "feet", "foot", "フィート"}))
            columns.Suggested.Unit = AltitudeUnit::Feet;
        return columns;
    }
    return columns;
}

} // namespace altivane
