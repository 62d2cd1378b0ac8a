/*
 * Carries out the flight-log commands of the command-line tool: adding a flight from a design
 * file, listing, exporting, importing, calibrating a rocket and measuring a two-station track.
 * Each command opens the log database itself and reports as compact JSON lines, or as raw export
 * bytes, in a LogReport or FileReport. Failures share one shape: "ok":false, an "error" kind and a
 * message, with any extra members of the given line placed before them.
 */
#include "cli/logcommands.h"

#include "cli/jsonline.h"
#include "design/enginecatalogue.h"
#include "flightlog/flightexchange.h"
#include "flightlog/flightlog.h"
#include "flightlog/flightlogtexts.h"
#include "io/designfileio.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

#include <cmath>

namespace altivane {

namespace {

// The caller's members come first, so context such as the rocket or the failing line number
// precedes ok, error and message; the report holds one line and no export bytes.
LogReport Failed(const QString &kind, const QString &message, JsonLine line = {})
{
    line.Bool("ok", false).String("error", kind).String("message", message);
    return {false, {line.Text()}, {}};
}

// One line for a command that did what it was asked.
LogReport Done(const JsonLine &line)
{
    return {true, {line.Text()}, {}};
}

LogReport DatabaseFailed(const LogError &error, const QString &db)
{
    // Every database error is reported with the kind "database" and the error's text for that
    // path.
    return Failed(QStringLiteral("database"), LogErrorText(error, db));
}

// The log at db, opened (or created), or the report of why it could not be.
Result<std::unique_ptr<FlightLog>, LogReport> OpenLog(const QString &db)
{
    auto opened = FlightLog::Open(db);
    if (!opened)
        return DatabaseFailed(opened.error(), db);
    return std::move(opened).value();
}

// Every flight of the log at db (with the altimeter curves when asked), or the report of why not.
Result<std::vector<FlightRecord>, LogReport> AllFlights(const QString &db, bool withCurves = false)
{
    const auto log = OpenLog(db);
    if (!log)
        return log.error();
    // Altimeter curves are read only when withCurves is set; of these commands, only the JSON
    // export asks for them.
    auto flights = log.value()->All(withCurves);
    if (!flights)
        return DatabaseFailed(flights.error(), db);
    return std::move(flights).value();
}

// A number option: finite and within [low, high].
std::optional<double> NumberOption(const QString &text, double low, double high)
{
    bool ok = false;
    // The C locale reads a decimal point whatever the user's locale, and surrounding spaces are
    // trimmed. Example: " 12.5 " within 0 to 100 gives 12.5, while "1e7" for an altitude (limit
    // 1e6), "inf" or "abc" give nothing.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || value < low || value > high)
        return std::nullopt;
    return value;
}

JsonLine FlightLine(const FlightRecord &flight)
{
    JsonLine line;
    // Figures that are unset go out as null rather than being left out, so every line has the same
    // members.
    line.Integer("id", flight.Id)
        .String("date", flight.Date)
        .String("rocket", flight.RocketName())
        .String("engine", QString::fromStdString(flight.Engine.Designation))
        .ExactDouble("predicted", flight.Predicted)
        .ExactDouble("measured", flight.Measured)
        .String("method", MethodName(flight.Method))
        .String("place", flight.Place)
        .ExactDouble("difference", Difference(flight));
    return line;
}

} // namespace

LogReport LogAdd(const QString &db, const QString &designFile, const LogAddOptions &options)
{
    const auto loaded = LoadDesignFile(designFile);
    if (!loaded)
        return Failed(QStringLiteral("file"), DesignFileMessage(loaded.error()));
    const RocketDesign &design = loaded->Design;
    // The engine's figure texts come from the catalogue, and are empty for an unknown engine. With
    // no --date the flight takes the current time.
    FlightRecord flight = NewFlight(design, EngineFigureTextsFor(design.EngineType).value_or(EngineFigureTexts{}),
                                    options.Date.value_or(NowForLog()));
    // A full ISO date-time or a date alone is accepted. The check comes after NewFlight, but
    // nothing is stored before it.
    if (options.Date && !QDateTime::fromString(*options.Date, Qt::ISODate).isValid()
        && !QDate::fromString(*options.Date, Qt::ISODate).isValid())
        return Failed(QStringLiteral("input"), QStringLiteral("--date: 日時が ISO-8601 の形（例 2026-05-03T10:30）ではありません。"));
    if (options.Altitude) {
        // An altitude from 0 to 1e6 m; giving one also marks the flight as measured by another
        // method.
        flight.Measured = NumberOption(*options.Altitude, 0, 1e6);
        if (!flight.Measured)
            return Failed(QStringLiteral("input"), QStringLiteral("--altitude: 高度は 0 以上の数値 [m] で指定して下さい。"));
        flight.Method = MeasureMethod::Other;
    }
    if (options.Wind) {
        flight.Wind = NumberOption(*options.Wind, 0, 100);
        if (!flight.Wind)
            return Failed(QStringLiteral("input"), QStringLiteral("--wind: 風速は 0 から 100 までの数値 [m/s] で指定して下さい。"));
    }
    flight.Place = options.Place.value_or(QString());
    flight.Notes = options.Notes.value_or(QString());

    // The log is opened only after every option has been checked, so a rejected option never
    // creates or changes the database.
    const auto log = OpenLog(db);
    if (!log)
        return log.error();
    const auto id = log.value()->Add(flight);
    if (!id)
        return DatabaseFailed(id.error(), db);
    JsonLine line;
    line.Bool("ok", true)
        .Integer("id", id.value())
        .String("rocket", flight.RocketName())
        .String("engine", QString::fromStdString(flight.Engine.Designation))
        .ExactDouble("predicted", flight.Predicted)
        .ExactDouble("measured", flight.Measured);
    return Done(line);
}

LogReport LogList(const QString &db, const std::optional<QString> &rocket)
{
    const auto flights = AllFlights(db);
    if (!flights)
        return flights.error();
    LogReport report{true, {}, {}};
    for (const FlightRecord &flight : flights.value()) {
        // Names must match exactly; with no rocket every flight is listed, and an empty log still
        // reports ok with no lines.
        if (!rocket || flight.RocketName() == *rocket)
            report.Lines << FlightLine(flight).Text();
    }
    return report;
}

LogReport LogExport(const QString &db, bool json, const std::optional<QString> &output)
{
    const auto flights = AllFlights(db, json);
    if (!flights)
        return flights.error();
    const QByteArray bytes = json ? FlightsJson(flights.value()) : FlightsCsv(flights.value());
    // Without an output file the export bytes go back in the report for the caller to write, with
    // no JSON line.
    if (!output)
        return {true, {}, bytes};
    if (const auto failure = WriteExportFile(*output, bytes))
        return Failed(QStringLiteral("file"), *failure);
    JsonLine line;
    line.Bool("ok", true).Integer("flights", qint64(flights->size())).String("file", *output);
    return Done(line);
}

LogReport LogImport(const QString &db, const QString &file)
{
    QFile in(file);
    // The message carries Qt's own reason for the failed open.
    if (!in.open(QIODevice::ReadOnly))
        return Failed(QStringLiteral("file"), QStringLiteral("ファイル「%1」を開けません。%2").arg(file, in.errorString()));
    const auto flights = ReadFlights(in.readAll());
    if (!flights) {
        JsonLine line;
        line.Integer("line", flights.error().Line);
        // The reported line is the place in the import file where reading stopped.
        return Failed(QStringLiteral("import"), ImportFaultText(flights.error()), line);
    }
    // The whole file is parsed before the log is opened, so a malformed file leaves the database
    // untouched.
    const auto log = OpenLog(db);
    if (!log)
        return log.error();
    const auto added = log.value()->AddAll(flights.value());
    if (!added)
        return DatabaseFailed(added.error(), db);
    JsonLine line;
    // Example: 10 flights read and 7 added gives "imported":7, "skipped":3.
    line.Bool("ok", true).Integer("imported", added.value()).Integer("skipped", qint64(flights->size()) - added.value());
    return Done(line);
}

LogReport LogCalibrate(const QString &db, const QString &rocket)
{
    const auto flights = AllFlights(db);
    if (!flights)
        return flights.error();
    const auto calibration = CalibrateRocket(flights.value(), rocket);
    if (!calibration) {
        JsonLine line;
        line.String("rocket", rocket).Integer("flights", 0);
        // A missing calibration is reported as no measured flight of this rocket, with "flights":0
        // beside the rocket's name.
        return Failed(QStringLiteral("calibration"),
                      QStringLiteral("この機体の高度を測った飛行が記録にないため、補正できません。"), line);
    }
    JsonLine line;
    line.String("rocket", rocket)
        .Integer("flights", calibration->Fit.Flights)
        .ExactDouble("k", calibration->Fit.DragFactor)
        .ExactDouble("spread", calibration->Fit.Spread)
        .ExactDouble("calibratedAltitude",
                     calibration->Calibrated ? std::optional(calibration->Calibrated->Peak) : std::nullopt)
        .String("engine", QString::fromStdString(calibration->Latest.Engine.Designation))
        .String("sentence", QString::fromStdString(CalibrationSentence(calibration->Fit)));
    return Done(line);
}

FileReport TwoStationReport(const TwoStationOptions &options)
{
    // The UTF-8 copies are kept in this array so that the string views passed below stay valid
    // until the measurement returns.
    const QByteArray texts[] = {options.Baseline.toUtf8(),   options.Azimuth1.toUtf8(), options.Elevation1.toUtf8(),
                                options.Azimuth2.toUtf8(),   options.Elevation2.toUtf8(), options.EyeHeight.toUtf8()};
    const auto view = [](const QByteArray &bytes) { return std::string_view(bytes.constData(), std::size_t(bytes.size())); };
    const auto track = MeasureTwoStations(TwoStationTexts{view(texts[0]), view(texts[1]), view(texts[2]),
                                                          view(texts[3]), view(texts[4]), view(texts[5])});
    JsonLine line;
    if (!track) {
        // Indexed by the failing field's value as an int, so this order must follow the order of
        // those values.
        static const char *const keys[] = {"baseline", "azimuth1", "elevation1", "azimuth2", "elevation2", "height"};
        line.Bool("ok", false)
            .String("error", QStringLiteral("input"))
            .String("field", QString::fromLatin1(keys[int(track.error().Field)]))
            .String("message", TwoStationFaultText(track.error()));
        return {false, line.Text()};
    }
    JsonLine result;
    result.ExactDouble("Altitude", track->Altitude)
        .ExactDouble("Altitude1", track->Altitude1)
        .ExactDouble("Altitude2", track->Altitude2)
        .ExactDouble("Closure", track->Closure)
        .Bool("Closed", track->Closed);
    // Results are nested under "result", as in an analysis line.
    line.Bool("ok", true).Object("result", result);
    return {true, line.Text()};
}

} // namespace altivane
