/*
 * Loads a design file, looks up its engine's figure texts by designation and makes a flight plan
 * with the given inputs. The plan is then written as one JSON line of events, rod exit, recovery,
 * drift and checks. Load failures and plan failures that carry a run failure are handed to
 * AnalyseFile, so they read exactly as analyse reports them. Loader warnings are appended only to
 * a successful plan line.
 */
#include "cli/planfile.h"

#include "cli/jsonline.h"
#include "design/enginecatalogue.h"
#include "io/designfileio.h"
#include "io/pathbytes.h"

namespace altivane {

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Fills the caller's line in place. Events, rod exit, recovery, drift and checks are each built as
// separate JsonLine objects, then attached as nested objects or arrays in a fixed member order.
void AddPlan(JsonLine &line, const FlightPlan &plan)
{
    QList<JsonLine> events;
    for (const PlanEvent &event : plan.Events) {
        JsonLine line;
        line.String("event", Utf8(EventId(event.Kind)))
            .Number("time", event.Time)
            .Number("altitude", event.Altitude)
            .Number("speed", event.Speed);
        events.append(line);
    }
    JsonLine rod;
    rod.Number("length", plan.RodExit.Length)
        .Number("speedLowerBound", plan.RodExit.SpeedLowerBound)
        .Number("required", plan.RodExit.Required)
        .String("verdict", plan.RodExit.Enough ? QStringLiteral("enough") : QStringLiteral("maybeShort"));
    const RecoveryFigures &r = plan.Recovery;
    JsonLine recovery;
    recovery.String("kind", r.Kind == RecoveryKind::Parachute ? QStringLiteral("parachute") : QStringLiteral("streamer"))
        .Number("area", r.Area)
        .Number("cd", r.Cd)
        .Number("airDensity", r.Density)
        .Number("descentRate", r.DescentRate)
        .Number("targetRate", r.TargetRate)
        .Number("sizeForTarget", r.SizeForTarget)
        .String("verdict", Utf8(RecoveryVerdictId(r.Verdict)));
    JsonLine drift;
    drift.Number("wind", plan.Drift.Wind).Number("distance", plan.Drift.Distance);
    // Without a field size, both field and fits are written as null. With one, a missing fits
    // value is written as false.
    if (plan.Drift.Field)
        drift.Number("field", *plan.Drift.Field).Bool("fits", plan.Drift.Fits.value_or(false));
    else
        drift.Null("field").Null("fits");
    QList<JsonLine> checks;
    for (const CheckRow &row : plan.Checks) {
        JsonLine line;
        line.String("id", Utf8(CheckIdText(row.Id)))
            .String("verdict", Utf8(CheckVerdictId(row.Verdict)))
            .String("text", Utf8(row.Text));
        checks.append(line);
    }
    line.String("engine", Utf8(plan.Motor.Designation))
        .Objects("events", events)
        .Number("flightTime", plan.Curve.LandingTime)
        .Object("rodExit", rod)
        .Object("recovery", recovery)
        .Object("drift", drift)
        .Objects("checks", checks);
}

} // namespace

FileReport PlanFile(const QString &path, const PlanInputs &inputs)
{
    const auto loaded = LoadDesignFile(path);
    if (!loaded)
        return AnalyseFile(path, false);
    // A designation the catalogue does not hold does not fail here. Default-constructed figure
    // texts go to the plan instead.
    const EngineFigureTexts engine = EngineFigureTextsFor(loaded->Design.EngineType).value_or(EngineFigureTexts{});
    const Result<FlightPlan, PlanFailure> plan = PlanFlight(loaded->Design, engine, inputs);
    // Only a failure carrying a run failure goes back to analyse. A plan failure without one falls
    // through to the plan error line below.
    if (!plan && plan.error().Run)
        return AnalyseFile(path, false);

    JsonLine line;
    line.String("file", ReadablePath(path));
    // A path that holds raw bytes also gets those bytes in hex next to its readable form.
    if (HoldsRawBytes(path))
        line.String("fileBytes", QString::fromLatin1(PathBytes(path).toHex()));
    if (!plan) {
        // Reports error "plan" with a fixed message for a flight that never reaches its highest
        // point.
        line.Bool("ok", false).String("error", QStringLiteral("plan")).String("message", QStringLiteral("この設計の飛行は最高点に達しないため、飛行計画を作れません。"));
        return {false, line.Text()};
    }
    line.Bool("ok", true);
    AddPlan(line, plan.value());
    if (!loaded->Warnings.isEmpty())
        line.Strings("warnings", loaded->Warnings);
    return {true, line.Text()};
}

} // namespace altivane
