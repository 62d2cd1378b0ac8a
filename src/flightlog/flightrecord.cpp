/*
 * Helpers around FlightRecord. They compute the gap between measured and predicted peak, start a
 * new flight with its prediction, give a timestamp, fit a per-rocket drag calibration from the
 * log, and convert MeasureMethod to its stored name and back.
 */
#include "flightlog/flightrecord.h"

#include <QDateTime>

#include <array>
#include <utility>

namespace altivane {

namespace {

// MethodName and MethodFromName both scan this table linearly, so every name must stay distinct
// for a stored name to map back to its method.
constexpr std::array<std::pair<MeasureMethod, const char *>, 5> MethodNames{{
    {MeasureMethod::None, ""},
    {MeasureMethod::OneStation, "one-station"},
    {MeasureMethod::TwoStations, "two-stations"},
    {MeasureMethod::Altimeter, "altimeter"},
    {MeasureMethod::Other, "other"},
}};

} // namespace

std::optional<double> Difference(std::optional<double> measured, std::optional<double> predicted)
{
    if (!measured || !predicted)
        return std::nullopt;
    return *measured - *predicted;
}

std::optional<double> RelativeDifference(std::optional<double> measured, std::optional<double> predicted)
{
    // A zero prediction gives nothing rather than dividing by zero. Measured 110 and predicted 100
    // give (110 − 100) / 100 = 0.1.
    if (!measured || !predicted || *predicted == 0)
        return std::nullopt;
    return (*measured - *predicted) / *predicted;
}

FlightRecord NewFlight(const RocketDesign &design, const EngineFigureTexts &engine, const QString &date)
{
    FlightRecord flight;
    flight.Date = date;
    flight.Design = DesignItems(design);
    flight.Engine = engine;
    // A drag factor of 1.0 gives the uncalibrated prediction. When Predict yields nothing, both
    // predicted fields stay empty.
    if (const auto prediction = Predict(design, engine, 1.0)) {
        flight.Predicted = prediction->Peak;
        flight.PredictedSpeed = prediction->BurnoutSpeed;
    }
    return flight;
}

QString NowForLog()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
}

std::optional<RocketCalibration> CalibrateRocket(const std::vector<FlightRecord> &log, const QString &rocket)
{
    const FlightRecord *latest = nullptr;
    for (const FlightRecord &flight : log) {
        // The (Date, Id) pairs compare Date as text first, then Id. Two flights on the same date
        // go to the larger id, and an equal pair goes to the one later in the log.
        if (flight.RocketName() == rocket
            && (!latest || std::pair(flight.Date, flight.Id) >= std::pair(latest->Date, latest->Id)))
            latest = &flight;
    }
    if (!latest)
        return std::nullopt;
    const auto latestDesign = ApplyDesignItems(latest->Design);
    if (!latestDesign)
        return std::nullopt;
    // Every measured flight of the log is passed, not only this rocket's, together with the latest
    // flight's design.
    const auto fit = CalibrateFor(MeasuredFlights(log), latestDesign.value());
    if (!fit)
        return std::nullopt;
    return RocketCalibration{*fit, *latest, Predict(latestDesign.value(), latest->Engine, fit->DragFactor)};
}

std::vector<CalibrationFlight> MeasuredFlights(const std::vector<FlightRecord> &log)
{
    std::vector<CalibrationFlight> flights;
    for (const FlightRecord &flight : log) {
        if (!flight.Measured)
            continue;
        // A flight whose stored design cannot be applied is dropped without notice.
        if (const auto design = ApplyDesignItems(flight.Design))
            flights.push_back({design.value(), flight.Engine, *flight.Measured});
    }
    return flights;
}

QString MethodName(MeasureMethod method)
{
    for (const auto &[m, name] : MethodNames) {
        if (m == method)
            return QString::fromLatin1(name);
    }
    return {};
}

std::optional<MeasureMethod> MethodFromName(const QString &name)
{
    for (const auto &[m, text] : MethodNames) {
        if (name == QLatin1String(text))
            return m;
    }
    return std::nullopt;
}

} // namespace altivane
