#pragma once

#include "analysis/analysis.h"
#include "design/result.h"
#include "design/rocketdesign.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace altivane {

// The flight from ignition to landing as closed-form functions of time [s from ignition]. The
// powered phase and the coast keep the shape of the flight calculation's own solutions and meet
// its stored figures exactly: the burnout height and speed at burnout, the run's unrounded peak
// (BoostHeight + CoastHeight) at burnout + the motor guide's apogee time. After the top the
// rocket falls with the same drag until the ejection, then descends at the recovery's steady rate.
// A device ejected while the rocket still climbs is taken to do nothing until the top: the steady
// descent begins at the later of the ejection and the top.
struct FlightCurve {
    double BurnoutTime = 0;    // tb [s]
    double BoostX = 0;         // x at burnout
    double BoostHeight = 0;    // [m]
    double BurnoutSpeed = 0;   // [m/s]
    double CoastP = 0;         // Pb = Mb / K [kg/m²]
    double CoastAngle = 0;     // θ0 = atan(v·√(0.0613 / Pb)), the coast's phase at burnout
    double ApogeeTime = 0;     // [s] from burnout to the top
    double Top = 0;            // [m], the run's unrounded peak altitude
    double EjectionTime = 0;   // [s] from ignition: burnout + delay
    double EjectionHeight = 0; // [m], 0 when the rocket is down before the ejection
    double DescentTime = 0;    // [s] from ignition: the later of the ejection and the top
    double DescentHeight = 0;  // [m] where the steady descent begins
    double LandingTime = 0;    // [s] from ignition
    double DescentRate = 0;    // [m/s] under the recovery device
    bool EjectedInAir = true;  // false: the rocket hits the ground before the charge fires
};

struct FlightPoint {
    double Altitude = 0; // [m]
    double Speed = 0;    // vertical speed [m/s], upwards positive
};

// Altitude and vertical speed at a time [s from ignition]; 0 before ignition and after landing.
FlightPoint FlightAt(const FlightCurve &curve, double time);

// The predicted altitude [m] at a time [s from ignition], for anyone drawing it beside a record.
double PredictedAltitude(const FlightCurve &curve, double time);

// The curve sampled at count evenly spaced times from ignition to landing, the event times added
// in their places, so a chart shows the corners where they are.
struct CurveSample {
    double Time = 0;
    FlightPoint Point;
};
std::vector<CurveSample> SampleCurve(const FlightCurve &curve, int count);

// The user's plan for the field, in SI units (sizes of the recovery device in mm).
enum class RecoveryKind { Parachute, Streamer };
enum class CanopyShape { Round, Hexagon, Octagon }; // flat canopies measured across corners
enum class LicenceGrade { None, Grade4, Grade3, Grade2 }; // 2 stands for 2級 and above

struct PlanInputs {
    double RodLength = 0.9; // [m]
    double Wind = 0;        // [m/s] at the field
    RecoveryKind Recovery = RecoveryKind::Parachute;
    CanopyShape Shape = CanopyShape::Round;
    double CanopyDiameter = 300; // [mm] across corners
    double SpillHole = 0;        // [%] of the diameter
    double StreamerWidth = 50;   // [mm]
    double StreamerLength = 600; // [mm]
    std::optional<double> DragCoefficient; // the device's default when not given
    double TargetRate = 4;                 // [m/s]
    std::optional<double> FieldSize;       // [m], the field's shorter side
    std::optional<double> Temperature;     // [°C]
    std::optional<double> Elevation;       // [m] above sea level
    LicenceGrade Licence = LicenceGrade::None;
};

constexpr double DefaultCanopyCd = 0.75;   // flat canopy
constexpr double DefaultStreamerCd = 0.2;  // streamer, on its whole area W × L
constexpr double SeaLevelAirDensity = 1.225; // [kg/m³], standard atmosphere at 15 °C

// The plan inputs as typed (UTF-8). Blank optional fields mean "not given".
enum class PlanField {
    RodLength, Wind, CanopyDiameter, SpillHole, StreamerWidth, StreamerLength, DragCoefficient,
    TargetRate, FieldSize, Temperature, Elevation,
};
struct PlanTexts {
    std::string RodLength = "0.9", Wind = "0";
    RecoveryKind Recovery = RecoveryKind::Parachute;
    CanopyShape Shape = CanopyShape::Round;
    std::string CanopyDiameter = "300", SpillHole = "0", StreamerWidth = "50", StreamerLength = "600";
    std::string DragCoefficient, TargetRate = "4", FieldSize, Temperature, Elevation;
    LicenceGrade Licence = LicenceGrade::None;

    std::string &Text(PlanField field);
    const std::string &Text(PlanField field) const;
    bool operator==(const PlanTexts &) const = default;
};

enum class PlanFault {
    Blank,       // a field that must be given is empty
    NotANumber,  // not a half-width decimal number
    NotPositive, // zero or negative where a size or rate is needed
    Negative,    // below zero
    OutOfRange,  // outside the field's own range (spill hole, temperature, elevation)
};
struct PlanFieldError {
    PlanField Field;
    PlanFault Fault;
    bool operator==(const PlanFieldError &) const = default;
};

// Reads every field; all the bad ones are returned, in field order. Only the device chosen has
// its sizes read.
Result<PlanInputs, std::vector<PlanFieldError>> ReadPlanInputs(const PlanTexts &texts);

// The reason for a bad field, in Japanese.
std::string_view PlanFaultText(PlanFieldError error);

// Air density [kg/m³]: 1.225 with neither given; otherwise the standard atmosphere's pressure
// at the elevation (0 m when not given) over R·T, T the given temperature or the standard one
// at that elevation.
double AirDensity(std::optional<double> temperature, std::optional<double> elevation);

// Area [m²] of a flat canopy across corners D [mm] less a spill hole of spill % of D.
double CanopyArea(CanopyShape shape, double diameter, double spill);

// Steady descent rate √(2 m g / (ρ Cd A)) [m/s] of a mass [kg] under an area [m²].
double DescentRate(double mass, double density, double cd, double area);

// The area [m²] that gives the rate [m/s]: the descent rate solved for A.
double AreaForRate(double mass, double density, double cd, double rate);

// The canopy diameter [mm] whose area (spill hole included) is the area [m²].
double CanopyDiameterFor(CanopyShape shape, double spill, double area);

// Launch-rod exit speed [m/s] on the curve: the speed when the altitude first equals the rod
// length; 0 when the rocket never climbs that far. Time of the exit in time.
struct RodExitFigures {
    double Length = 0;
    double Time = 0;
    double SpeedLowerBound = 0; // average thrust, so a lower bound
    double Required = 0;        // max(4 × wind, 10 m/s)
    bool Enough = false;
};
RodExitFigures RodExitOf(const FlightCurve &curve, double rodLength, double wind);

enum class RecoveryVerdict { Ok, TooFast, TooSlow }; // within 1 m/s of the target, above, below
struct RecoveryFigures {
    RecoveryKind Kind = RecoveryKind::Parachute;
    double Area = 0;          // [m²]
    double Cd = 0;
    double Density = 0;       // [kg/m³]
    double Mass = 0;          // [kg] after burnout
    double DescentRate = 0;   // [m/s]
    double TargetRate = 0;    // [m/s]
    double SizeForTarget = 0; // [mm]: canopy diameter, or streamer length at the same width
    RecoveryVerdict Verdict = RecoveryVerdict::Ok;
};
RecoveryFigures RecoveryOf(const PlanInputs &inputs, double burnoutMass);

struct DriftFigures {
    double Wind = 0;     // [m/s]
    double Distance = 0; // [m], wind × time from ejection to landing
    std::optional<double> Field; // [m]
    std::optional<bool> Fits;    // the distance within half the field's shorter side
};
DriftFigures DriftOf(const FlightCurve &curve, const PlanInputs &inputs);

enum class CheckId { Licence, Permit, Airspace, Spectators, Wind, Angle };
enum class CheckVerdict {
    Ok,     // nothing to do
    Needed, // something must be had or done before launching (a licence, a permit, a notice)
    Check,  // to be seen to on the field
    Stop,   // do not launch
};
struct CheckRow {
    CheckId Id;
    CheckVerdict Verdict;
    std::string Text; // UTF-8
};

// The motor's facts the checks need.
struct MotorFacts {
    std::string Designation;
    double TotalImpulse = 0;   // [N·s]
    double PropellantMass = 0; // [g]
};
std::vector<CheckRow> Checklist(const MotorFacts &motor, double peakAltitude, const PlanInputs &inputs);

enum class PlanEventKind { Burnout, RodExit, Apogee, Ejection, Landing };
struct PlanEvent {
    PlanEventKind Kind;
    double Time = 0;     // [s from ignition]
    double Altitude = 0; // [m]
    double Speed = 0;    // vertical [m/s], upwards positive
};

struct FlightPlan {
    FlightCurve Curve;
    MotorFacts Motor;
    std::vector<PlanEvent> Events; // burnout, rod exit, top, ejection (when in the air), landing
    RodExitFigures RodExit;
    RecoveryFigures Recovery;
    DriftFigures Drift;
    std::vector<CheckRow> Checks;
};

// The curve of a run: the analysis's stored figures, the motor's burn time and delay [s] and the
// descent rate [m/s]. Nothing when the coast has no top (a design with a negative mass).
std::optional<FlightCurve> CurveOf(const AnalysisDetails &details, double burnTime, double delay, double descentRate);

// The plan for a run and the motor it used.
std::optional<FlightPlan> PlanOf(const AnalysisDetails &details, const MotorFacts &motor, double burnTime,
                                 double delay, const PlanInputs &inputs);

// Why a design has no plan: the analysis's own failure, or no curve for its figures.
struct PlanFailure {
    std::optional<RunFailure> Run; // empty: the run gave figures the curve cannot use
};

// The whole plan of a design with the engine figures the main window shows: the analysis run,
// then PlanOf. The one place the plan asks the analysis for its figures.
Result<FlightPlan, PlanFailure> PlanFlight(const RocketDesign &design, const EngineFigureTexts &engine,
                                           const PlanInputs &inputs);
// The same plan flown with the drag coefficient × dragFactor (a rocket's calibration from its
// flight log); a factor of 1 is the plan above.
Result<FlightPlan, PlanFailure> PlanFlight(const RocketDesign &design, const EngineFigureTexts &engine,
                                           const PlanInputs &inputs, double dragFactor);

// Words of the plan (UTF-8).
std::string_view EventText(PlanEventKind kind);       // 「燃焼終了」 ...
std::string_view EventId(PlanEventKind kind);         // "burnout", "rodExit", ...
std::string_view CheckTitle(CheckId id);              // 「ライセンス」 ...
std::string_view CheckIdText(CheckId id);             // "licence", ...
std::string_view CheckVerdictId(CheckVerdict verdict); // "ok", "needed", "check", "stop"
std::string_view CheckVerdictText(CheckVerdict verdict); // 「問題なし」 ...
std::string_view RecoveryVerdictId(RecoveryVerdict verdict); // "ok", "tooFast", "tooSlow"
std::string_view RecoveryVerdictText(RecoveryVerdict verdict);
std::string_view RodExitVerdictText(bool enough);     // 「十分」, 「不足の可能性」
std::string RodExitAdvice(const RodExitFigures &rod);
std::string RecoveryAdvice(const RecoveryFigures &recovery);
std::string_view LicenceText(LicenceGrade grade);
std::string PlanFigure(double value, int decimals); // fixed decimals, as the plan's texts show figures

} // namespace altivane
