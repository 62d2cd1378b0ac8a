#pragma once

#include "design/result.h"
#include "flightlog/flightrecord.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace altivane {

// The flights as CSV: UTF-8 with a byte-order mark (so spreadsheet programs read the Japanese
// text), CR LF, one header line, one line per flight, numbers unrounded. The altimeter curves
// are left out; the JSON form keeps them.
QByteArray FlightsCsv(const std::vector<FlightRecord> &flights);

// The flights as JSON, one flight per line, curves included.
QByteArray FlightsJson(const std::vector<FlightRecord> &flights);

enum class ImportReason {
    NotUtf8,
    NotCsvOrJson,     // neither our CSV header nor our JSON
    BadJson,          // the JSON does not parse
    MissingColumn,    // the CSV header lacks a column we need (Field names it)
    WrongCellCount,   // a CSV line has more or fewer cells than the header
    UnclosedQuote,    // a quoted CSV cell runs to the end of the file
    BadDate,          // not an ISO-8601 date and time
    BadNumber,        // not a number, or out of the field's range (Field names it)
    BadMethod,        // no measuring method of ours
    BadDesign,        // the design items cannot be applied (Field names the item)
    NoFlights,        // the file holds no flight
};

struct ImportFault {
    int Line = 0; // from 1; 0 where no line is to blame
    ImportReason Reason = ImportReason::NotCsvOrJson;
    QString Field;
};

// Reads a file written by FlightsCsv or FlightsJson. The whole file is checked first: either
// every flight comes back or the first fault, with its line and reason.
Result<std::vector<FlightRecord>, ImportFault> ReadFlights(const QByteArray &bytes);

// The fault in Japanese, e.g. "3 行目: 実測高度 が数値ではないか、範囲外です。".
QString ImportFaultText(const ImportFault &fault);

// Writes an export through WriteFileSafely, so that a failure leaves an existing file as it was;
// the reason in Japanese when nothing was written.
std::optional<QString> WriteExportFile(const QString &path, const QByteArray &bytes);

} // namespace altivane
