#pragma once

#include "cli/analysefile.h"

#include <QByteArrayList>
#include <QString>

#include <optional>

namespace altivane {

// What the log commands write: JSON lines (or an export's bytes) and whether all went well.
struct LogReport {
    bool Ok = false;
    QByteArrayList Lines;
    QByteArray Raw; // an export written to standard output as it is
};

struct LogAddOptions {
    std::optional<QString> Altitude, Date, Place, Wind, Notes;
};

LogReport LogAdd(const QString &db, const QString &designFile, const LogAddOptions &options);
LogReport LogList(const QString &db, const std::optional<QString> &rocket);
// The export in CSV or JSON; to standard output, or to the file at output.
LogReport LogExport(const QString &db, bool json, const std::optional<QString> &output);
LogReport LogImport(const QString &db, const QString &file);
LogReport LogCalibrate(const QString &db, const QString &rocket);

// The two-station form of the measurement.
struct TwoStationOptions {
    QString Baseline, Azimuth1, Elevation1, Azimuth2, Elevation2, EyeHeight;
};
FileReport TwoStationReport(const TwoStationOptions &options);

} // namespace altivane
