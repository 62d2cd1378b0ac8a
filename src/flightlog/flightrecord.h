#pragma once

#include "design/designfile.h"
#include "design/rocketdesign.h"
#include "tools/altimetercsv.h"
#include "tools/calibration.h"

#include <QString>

#include <optional>
#include <vector>

namespace altivane {

// How a flight's peak altitude was measured.
enum class MeasureMethod {
    None,        // not measured (yet)
    OneStation,  // distance, eye height and elevation
    TwoStations, // baseline and both trackers' azimuth and elevation
    Altimeter,   // the peak of an altimeter's file
    Other,       // typed in from elsewhere
};

// One real flight as the log keeps it. The design and motor are those flown, so a later change
// of the design never rewrites it; the prediction is the one made when the flight was recorded.
struct FlightRecord {
    qint64 Id = 0;          // 0 until stored
    QString Uid;            // stays with the flight through export and import
    QString Date;           // ISO-8601, local time as typed ("2026-05-03T10:30")
    QString Place;
    DesignItemList Design{}; // the 41 items of the design file, UTF-8
    EngineFigureTexts Engine; // designation and the five figures as flown
    std::optional<double> Predicted;      // peak altitude [m], unrounded
    std::optional<double> PredictedSpeed; // burnout speed [m/s], unrounded
    std::optional<double> Measured;       // peak altitude [m]
    MeasureMethod Method = MeasureMethod::None;
    std::optional<double> Wind;        // [m/s]
    std::optional<double> LaunchAngle; // [degrees] from the vertical
    QString Notes;
    std::vector<AltitudeSample> Curve; // the altimeter's samples, when measured so

    QString RocketName() const { return QString::fromStdString(Design[0]); }
    bool operator==(const FlightRecord &) const = default;
};

// One flight as the log's table shows it: only the shown columns, read without the design, the
// motor's figures or the curve (the whole record is read when the flight is edited).
struct FlightRow {
    qint64 Id = 0;
    QString Date;
    QString Rocket;
    QString Engine; // the designation
    QString Place;
    std::optional<double> Predicted;
    std::optional<double> PredictedSpeed;
    std::optional<double> Measured;
    MeasureMethod Method = MeasureMethod::None;
    std::optional<double> Wind;
    std::optional<double> LaunchAngle;
    QString Notes; // the first line

    bool operator==(const FlightRow &) const = default;
};

// measured − predicted [m] and as a fraction of the prediction, when both are known.
std::optional<double> Difference(std::optional<double> measured, std::optional<double> predicted);
std::optional<double> RelativeDifference(std::optional<double> measured, std::optional<double> predicted);
inline std::optional<double> Difference(const FlightRecord &flight) { return Difference(flight.Measured, flight.Predicted); }
inline std::optional<double> RelativeDifference(const FlightRecord &flight)
{
    return RelativeDifference(flight.Measured, flight.Predicted);
}

// A new flight of the design with the motor, dated, with the prediction made now.
FlightRecord NewFlight(const RocketDesign &design, const EngineFigureTexts &engine, const QString &date);

// The date of now as the log keeps it: local time, ISO-8601 to the minute.
QString NowForLog();

// The calibration of a rocket from the log: the flights of the same rocket as its latest flight
// (same name and shape), fitted, and the calibrated prediction for that latest design and motor.
struct RocketCalibration {
    DragCalibration Fit;
    FlightRecord Latest;
    std::optional<FlightPrediction> Calibrated;
};
// Nothing when the log holds no measured flight of that rocket.
std::optional<RocketCalibration> CalibrateRocket(const std::vector<FlightRecord> &log, const QString &rocket);

// The measured flights of the log as the calibration takes them, in log order; a flight whose
// design cannot be applied is left out. With CalibrateFor, the calibration of any design's rocket.
std::vector<CalibrationFlight> MeasuredFlights(const std::vector<FlightRecord> &log);

// The stored names of the methods ("one-station", ...) and back; nothing for an unknown name.
QString MethodName(MeasureMethod method);
std::optional<MeasureMethod> MethodFromName(const QString &name);

} // namespace altivane
