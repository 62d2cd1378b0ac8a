#pragma once

#include "design/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace altivane {

enum class AltitudeUnit { Metres, Feet };
enum class CsvSeparator { Auto, Comma, Semicolon };

// How to read an altimeter's file. Columns are counted from 1, as a spreadsheet shows them.
struct AltimeterCsvOptions {
    int TimeColumn = 1;     // seconds
    int AltitudeColumn = 2; // in Unit
    AltitudeUnit Unit = AltitudeUnit::Metres;
    // Auto takes the semicolon when the file has one anywhere, else the comma. With the semicolon
    // a comma inside a number is its decimal point ("12,5").
    CsvSeparator Separator = CsvSeparator::Auto;
};

struct AltitudeSample {
    double Time = 0;     // [s]
    double Altitude = 0; // [m]

    bool operator==(const AltitudeSample &) const = default;
};

struct AltimeterTrack {
    std::vector<AltitudeSample> Samples; // in file order, time never decreasing
    double Peak = 0;                     // highest altitude [m], as the altimeter gives it
    double PeakTime = 0;                 // [s]
    int HeaderLines = 0;                 // lines before the first data line
};

enum class AltimeterCsvReason {
    NoData,            // no line holds a number in both chosen columns
    MissingColumn,     // a data line has fewer columns than the chosen ones
    NotANumber,        // a data line's time or altitude is not a number
    TimeGoesBack,      // a data line's time is before the previous one's
    BadColumnChoice,   // a chosen column below 1, or both the same
};

struct AltimeterCsvFault {
    int Line = 0; // from 1; 0 where no line is to blame
    AltimeterCsvReason Reason = AltimeterCsvReason::NoData;
};


// Reads an altimeter's CSV (UTF-8; a leading byte-order mark, CR LF and blank lines are fine).
// Every line before the first one with a number in both chosen columns is header, whatever its
// length; from there on every non-blank line must be data, or the whole file is refused with
// the line and the reason.
Result<AltimeterTrack, AltimeterCsvFault> ReadAltimeterCsv(std::string_view text, const AltimeterCsvOptions &options);

// The columns of an altimeter's file, for choosing among them: how many cells its first data line
// (the first with numbers in two cells) has, the names the line before it gives them (none when
// there is no such line or it has another number of cells), and the time and altitude columns and
// the unit those names suggest ("time", "時刻" ...; "alt", "高度" ...; "ft", "feet" ...), else the
// first two columns that hold numbers, in metres.
struct AltimeterColumns {
    int Count = 0;
    std::vector<std::string> Names;
    AltimeterCsvOptions Suggested;
};
AltimeterColumns ProbeAltimeterCsv(std::string_view text, CsvSeparator separator = CsvSeparator::Auto);

} // namespace altivane
