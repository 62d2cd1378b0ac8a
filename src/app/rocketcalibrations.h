#pragma once

#include "design/rocketdesign.h"
#include "tools/calibration.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace altivane {

// The calibrations of the rockets in the flight log, for the windows that offer a calibrated
// prediction beside their own figures. Asked at every change of the design, so it stays cheap:
// the log's measured flights are read once and again only when the log's files change on disk
// (by this program, another instance or altivane-cli), and each rocket (name and shape) is
// fitted once per reading. A log that does not exist is never created; one that cannot be read
// gives no calibration, quietly.
class RocketCalibrations
{
public:
    RocketCalibrations(); // the flight log where the program keeps it (DefaultFlightLogPath)
    explicit RocketCalibrations(QString logPath);

    // The calibration of the design's rocket from its measured flights; nothing when there is none.
    std::optional<DragCalibration> For(const RocketDesign &design);

private:
    struct FileStamp {
        bool Exists = false;
        qint64 Size = 0;
        QDateTime Modified;
        bool operator==(const FileStamp &) const = default;
    };
    std::vector<FileStamp> Stamps() const; // the database and its write-ahead log
    void ReadIfChanged();

    QString m_path;
    std::optional<std::vector<FileStamp>> m_read; // the files as they were when last read
    std::vector<CalibrationFlight> m_flights;
    std::map<std::string, std::optional<DragCalibration>> m_fits; // by RocketKey
};

} // namespace altivane
