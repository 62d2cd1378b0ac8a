/*
 * Turns a design, its motor figures and the flight-plan fields into a launch plan. ReadPlanInputs
 * checks each field's text against its rule; PlanFlight runs the analysis and hands its burnout
 * and coast figures to PlanOf. PlanOf sizes the recovery first, because CurveOf needs its descent
 * rate, and the resulting FlightCurve then feeds RodExitOf, DriftOf, the checklist and the event
 * list. The curve is piecewise in time: powered climb to burnout, drag-limited coast to the
 * apogee, a drag-limited fall, and, once the recovery is out, a straight descent at its constant
 * rate.
 */
#include "tools/flightplan.h"

#include "analysis/constants.h"
#include "design/numerictext.h"
#include "design/units.h"
#include "tools/motorguide.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace altivane {

namespace {

// The coast follows the flight calculation with its short constants (OneOverRho, HalfRhoOverG);
// the fall after the top uses the exact half density [kg/m³] and gravity.
constexpr double HalfRho = HalfAirDensity;

constexpr double RodSpeedPerWind = 4;  // exit speed at least 4 × the wind
constexpr double RodSpeedFloor = 10;   // [m/s], the lower end of the 10–15 m/s guideline
constexpr double RateTolerance = 1;    // [m/s] either side of the target rate
constexpr double WindLimit = 8;        // [m/s]: no launch at or above
// Peak-altitude thresholds of the airspace row: above 250 m a notice is needed anywhere, above 150
// m only near airports and airways, which is a Check row.
constexpr double NotifyAnywhere = 250; // [m] Civil Aeronautics Act
constexpr double NotifyNearAirport = 150;
// Total-impulse limits that choose the licence grade: up to 10 N·s grade 4, up to 160 N·s grade 3,
// beyond that grade 2.
constexpr double Grade4Impulse = 10;    // [N·s]
constexpr double Grade3Impulse = 160;   // [N·s]
constexpr double ToyPropellantLimit = 20; // [g]

// Standard atmosphere, troposphere: sea level 288.15 K and 101325 Pa, lapse 0.0065 K/m,
// R = 287.05 J/(kg·K), exponent g0 M / (R* L) = 5.25588.
constexpr double SeaLevelTemperature = 288.15;
constexpr double SeaLevelPressure = 101325;
constexpr double LapseRate = 0.0065;
constexpr double GasConstant = 287.05;
constexpr double PressureExponent = 5.25588;
constexpr double ZeroCelsius = 273.15;

// ln cosh y without overflow for large y.
double LogCosh(double y)
{
    // Uses ln cosh y = |y| + ln(1 + e^(−2|y|)) − ln 2, so cosh itself is never formed: y = 0 gives
    // 0, and y = 1000 gives 1000 − ln 2 instead of an overflow.
    y = std::abs(y);
    return y + std::log1p(std::exp(-2 * y)) - std::numbers::ln2;
}

// The y ≥ 0 with ln cosh y = c, accurate for small c.
double InverseLogCosh(double c)
{
    // From cosh y = e^c and cosh y = 1 + 2 sinh²(y/2); expm1 keeps e^c − 1 accurate near c = 0. It
    // inverts LogCosh only for c ≥ 0, since a negative c takes the square root of a negative
    // number.
    return 2 * std::asinh(std::sqrt(std::expm1(c) / 2));
}

// Powered phase, t in [0, tb]: the flight calculation's h = P/0.6 · ln cosh(x t/tb) and
// v = v∞ tanh(x t/tb), scaled so that they end at its stored burnout height and speed.
FlightPoint Powered(const FlightCurve &c, double t)
{
    if (c.BoostX <= 0 || c.BurnoutTime <= 0)
        return {};
    // y runs from 0 to BoostX over the burn, so at t = BurnoutTime both ratios are 1 and the climb
    // ends exactly at the stored BoostHeight and BurnoutSpeed.
    const double y = c.BoostX * t / c.BurnoutTime;
    return {c.BoostHeight * LogCosh(y) / LogCosh(c.BoostX), c.BurnoutSpeed * std::tanh(y) / std::tanh(c.BoostX)};
}

// Coast, τ from burnout: h = top + 2 · 0.833 Pb · ln cos φ with φ running linearly from θ0 at
// burnout to 0 at the apogee time, which is the closed-form coast hc = 0.833 Pb ln(v² 0.0613/Pb + 1)
// at its top; v = v0 tan φ / tan θ0.
FlightPoint Coast(const FlightCurve &c, double tau)
{
    // Without a coast angle or an apogee time, the rocket is held at the top with zero speed.
    if (c.CoastAngle <= 0 || c.ApogeeTime <= 0)
        return {c.Top, 0};
    // At τ = ApogeeTime φ is 0, so ln cos 0 = 0 puts the height at Top and tan 0 gives zero speed;
    // at τ = 0 the speed is BurnoutSpeed.
    const double phi = c.CoastAngle * (1 - tau / c.ApogeeTime);
    return {c.Top + 2 * OneOverRho * c.CoastP * std::log(std::cos(phi)),
            c.BurnoutSpeed * std::tan(phi) / std::tan(c.CoastAngle)};
}

// Fall from the top with the same drag, s from the top: h = top − Pb/0.6 · ln cosh(s √(0.6 g / Pb)).
FlightPoint Fall(const FlightCurve &c, double s)
{
    // rate scales time into the tanh argument and terminal is the drag-limited speed; the speed is
    // negative because the rocket moves down, starting at 0 at the top and nearing −terminal.
    const double rate = std::sqrt(HalfRho * Gravity / c.CoastP);
    const double terminal = std::sqrt(Gravity * c.CoastP / HalfRho);
    return {c.Top - c.CoastP / HalfRho * LogCosh(s * rate), -terminal * std::tanh(s * rate)};
}

// Time [s from the top] at which the fall has come down by drop [m].
double FallTime(const FlightCurve &c, double drop)
{
    // Solves Fall's height for s: drop = CoastP / HalfRho · LogCosh(s · rate), so a drop of 0
    // gives 0.
    return InverseLogCosh(drop * HalfRho / c.CoastP) / std::sqrt(HalfRho * Gravity / c.CoastP);
}

double ApogeeAt(const FlightCurve &c) { return c.BurnoutTime + c.ApogeeTime; }

// Before the ejection: powered, coast, fall.
FlightPoint Ballistic(const FlightCurve &c, double t)
{
    if (t <= c.BurnoutTime)
        return Powered(c, t);
    if (t <= ApogeeAt(c))
        return Coast(c, t - c.BurnoutTime);
    return Fall(c, t - ApogeeAt(c));
}

// A strict half-width decimal: optional sign, digits, point, exponent; spaces around allowed.
std::optional<double> ParseNumber(std::string_view text)
{
    // Only ASCII spaces are trimmed. One leading '+' is removed because from_chars rejects it,
    // while '-' is left for from_chars to read.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.back())) || text.back() == '.'))
        return std::nullopt; // also refuses "inf" and "nan"
    double value = 0;
    // from_chars must consume the whole text and give a finite value: " +1.5e2 " gives 150, while
    // "1,5" stops at the comma and an exponent too large for a double reports an error.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

enum class Rule { Positive, NonNegative, Spill, Temperature, Elevation };

// Returns the fault a value breaks, or nothing when it keeps the rule. Spill is a percentage of
// the diameter, Temperature is in °C above absolute zero, and Elevation is kept within the
// troposphere formula AirDensity uses.
std::optional<PlanFault> Broken(Rule rule, double v)
{
    switch (rule) {
    case Rule::Positive:
        return v > 0 ? std::nullopt : std::optional(PlanFault::NotPositive);
    case Rule::NonNegative:
        return v >= 0 ? std::nullopt : std::optional(PlanFault::Negative);
    case Rule::Spill:
        return v >= 0 && v < 100 ? std::nullopt : std::optional(PlanFault::OutOfRange);
    case Rule::Temperature:
        return v > -ZeroCelsius && v <= 100 ? std::nullopt : std::optional(PlanFault::OutOfRange);
    case Rule::Elevation:
        return v >= -500 && v <= 11000 ? std::nullopt : std::optional(PlanFault::OutOfRange);
    }
    return std::nullopt;
}

// Area per squared diameter: π/4 for a circle; for the regular hexagon and octagon whose
// corner-to-corner width is the diameter, (3√3/2)(d/2)² = 3√3/8 · d² and 2√2 (d/2)² = √2/2 · d².
double ShapeFactor(CanopyShape shape)
{
    switch (shape) {
    case CanopyShape::Round:
        return std::numbers::pi / 4;
    case CanopyShape::Hexagon:
        return 3 * std::numbers::sqrt3 / 8;
    case CanopyShape::Octagon:
        break;
    }
    return std::numbers::sqrt2 / 2;
}

} // namespace

std::string &PlanTexts::Text(PlanField field)
{
    return const_cast<std::string &>(std::as_const(*this).Text(field));
}

const std::string &PlanTexts::Text(PlanField field) const
{
    // Elevation, and any value outside the listed enumerators, falls out of the switch to the last
    // return; the text tables at the end of the file follow the same pattern.
    switch (field) {
    case PlanField::RodLength: return RodLength;
    case PlanField::Wind: return Wind;
    case PlanField::CanopyDiameter: return CanopyDiameter;
    case PlanField::SpillHole: return SpillHole;
    case PlanField::StreamerWidth: return StreamerWidth;
    case PlanField::StreamerLength: return StreamerLength;
    case PlanField::DragCoefficient: return DragCoefficient;
    case PlanField::TargetRate: return TargetRate;
    case PlanField::FieldSize: return FieldSize;
    case PlanField::Temperature: return Temperature;
    case PlanField::Elevation: break;
    }
    return Elevation;
}

Result<PlanInputs, std::vector<PlanFieldError>> ReadPlanInputs(const PlanTexts &texts)
{
    PlanInputs in;
    std::vector<PlanFieldError> errors;
    // Blank means spaces only: a required field records Blank, while an optional one is simply
    // absent. Every field is read even after a fault, so one call reports all faulty fields at
    // once.
    const auto read = [&](PlanField field, Rule rule, bool required) -> std::optional<double> {
        const std::string &text = texts.Text(field);
        if (text.find_first_not_of(' ') == std::string::npos) {
            if (required)
                errors.push_back({field, PlanFault::Blank});
            return std::nullopt;
        }
        const std::optional<double> value = ParseNumber(text);
        if (!value) {
            errors.push_back({field, PlanFault::NotANumber});
            return std::nullopt;
        }
        if (const std::optional<PlanFault> fault = Broken(rule, *value)) {
            errors.push_back({field, *fault});
            return std::nullopt;
        }
        return value;
    };
    in.Recovery = texts.Recovery;
    in.Shape = texts.Shape;
    in.Licence = texts.Licence;
    in.RodLength = read(PlanField::RodLength, Rule::Positive, true).value_or(in.RodLength);
    in.Wind = read(PlanField::Wind, Rule::NonNegative, true).value_or(in.Wind);
    // Only the chosen recovery's size fields are read, so a blank streamer field is no fault for a
    // parachute, and the reverse; a blank spill hole means no hole.
    if (texts.Recovery == RecoveryKind::Parachute) {
        in.CanopyDiameter = read(PlanField::CanopyDiameter, Rule::Positive, true).value_or(in.CanopyDiameter);
        in.SpillHole = read(PlanField::SpillHole, Rule::Spill, false).value_or(0);
    } else {
        in.StreamerWidth = read(PlanField::StreamerWidth, Rule::Positive, true).value_or(in.StreamerWidth);
        in.StreamerLength = read(PlanField::StreamerLength, Rule::Positive, true).value_or(in.StreamerLength);
    }
    in.DragCoefficient = read(PlanField::DragCoefficient, Rule::Positive, false);
    in.TargetRate = read(PlanField::TargetRate, Rule::Positive, true).value_or(in.TargetRate);
    in.FieldSize = read(PlanField::FieldSize, Rule::Positive, false);
    in.Temperature = read(PlanField::Temperature, Rule::Temperature, false);
    in.Elevation = read(PlanField::Elevation, Rule::Elevation, false);
    if (!errors.empty())
        return errors;
    return in;
}

std::string_view PlanFaultText(PlanFieldError error)
{
    // Faults other than OutOfRange have one text each. OutOfRange depends on the field, and only
    // the spill, temperature and elevation rules produce it, so the remaining case is the
    // elevation range.
    switch (error.Fault) {
    case PlanFault::Blank:
        return "値を入力してください";
    case PlanFault::NotANumber:
        return "半角の数値で入力してください";
    case PlanFault::NotPositive:
        return "0 より大きい値を入力してください";
    case PlanFault::Negative:
        return "0 以上の値を入力してください";
    case PlanFault::OutOfRange:
        break;
    }
    switch (error.Field) {
    case PlanField::SpillHole:
        return "0 以上 100 未満の値を入力してください";
    case PlanField::Temperature:
        return "-273.15 より高く 100 以下の値を入力してください";
    default:
        break;
    }
    return "-500 から 11000 までの値を入力してください";
}

double AirDensity(std::optional<double> temperature, std::optional<double> elevation)
{
    // With only an elevation, the standard temperature at that height is used; with only a
    // temperature, sea-level pressure. Example: 20 °C at 0 m gives 101325 / (287.05 × 293.15) ≈
    // 1.204 kg/m³, and 1000 m alone gives 281.65 K, about 89 900 Pa and ≈ 1.112 kg/m³.
    if (!temperature && !elevation)
        return SeaLevelAirDensity;
    const double h = elevation.value_or(0);
    const double standardT = SeaLevelTemperature - LapseRate * h;
    const double pressure = SeaLevelPressure * std::pow(standardT / SeaLevelTemperature, PressureExponent);
    const double t = temperature ? *temperature + ZeroCelsius : standardT;
    return pressure / (GasConstant * t);
}

double CanopyArea(CanopyShape shape, double diameter, double spill)
{
    // The diameter is turned into metres and the spill hole is that percentage of it, cut from the
    // shape's area as a circle. Example: round, d = 0.45 m, 20 % spill gives 0.785 × 0.2025 −
    // 0.785 × 0.0081 ≈ 0.153 m².
    const double d = diameter / MillimetresPerMetre;
    const double hole = d * spill / 100;
    return ShapeFactor(shape) * d * d - std::numbers::pi / 4 * hole * hole;
}

double DescentRate(double mass, double density, double cd, double area)
{
    // Terminal speed where the weight m g equals the drag ½ ρ Cd A v². AreaForRate solves the same
    // balance for A, so halving the target rate needs four times the area.
    return std::sqrt(2 * mass * Gravity / (density * cd * area));
}

double AreaForRate(double mass, double density, double cd, double rate)
{
    return 2 * mass * Gravity / (density * cd * rate * rate);
}

double CanopyDiameterFor(CanopyShape shape, double spill, double area)
{
    // Inverts CanopyArea: area = d² (factor − π/4 p²), with p the spill fraction. The result is
    // returned in millimetres.
    const double p = spill / 100;
    return std::sqrt(area / (ShapeFactor(shape) - std::numbers::pi / 4 * p * p)) * MillimetresPerMetre;
}

std::optional<FlightCurve> CurveOf(const AnalysisDetails &details, double burnTime, double delay, double descentRate)
{
    const std::optional<double> apogeeTime = ApogeeTime(details.Flight.CoastP, details.Flight.BurnoutSpeed);
    if (!apogeeTime || !(burnTime >= 0) || !(delay >= 0) || !(descentRate > 0) || !std::isfinite(descentRate))
        return std::nullopt;
    FlightCurve c;
    c.BurnoutTime = burnTime;
    c.BoostX = details.Flight.BoostX;
    c.BoostHeight = details.Flight.BoostHeight;
    c.BurnoutSpeed = details.Flight.BurnoutSpeed;
    c.CoastP = details.Flight.CoastP;
    // θ0 is the coast's starting angle: at φ = θ0 Coast's speed equals BurnoutSpeed.
    c.CoastAngle = std::atan(c.BurnoutSpeed * std::sqrt(HalfRhoOverG / c.CoastP));
    c.ApogeeTime = *apogeeTime;
    c.Top = double(details.Flight.BoostHeight) + double(details.Flight.CoastHeight);
    c.DescentRate = descentRate;
    c.EjectionTime = burnTime + delay;
    const double apogeeAt = ApogeeAt(c);
    // The time the rocket would reach the ground with no recovery, down the Fall curve from the
    // apogee; a negative top is clamped so the drop is never negative.
    const double groundAt = apogeeAt + FallTime(c, std::max(c.Top, 0.0));
    // An ejection before the apogee still coasts up, so the descent starts at the later of
    // ejection and apogee. Example: ejection at 5 s, apogee at 6 s at 200 m, 5 m/s descent: the
    // descent starts from 200 m at 6 s and lands at 46 s. An ejection at or after the ballistic
    // ground time counts as none, and the landing stays ballistic.
    if (c.EjectionTime < groundAt) {
        c.EjectionHeight = std::max(Ballistic(c, c.EjectionTime).Altitude, 0.0);
        c.DescentTime = std::max(c.EjectionTime, apogeeAt);
        c.DescentHeight = std::max(Ballistic(c, c.DescentTime).Altitude, 0.0);
        c.LandingTime = c.DescentTime + c.DescentHeight / descentRate;
    } else {
        c.EjectedInAir = false;
        c.DescentTime = c.LandingTime = groundAt;
    }
    return c;
}

FlightPoint FlightAt(const FlightCurve &c, double t)
{
    // Before launch and from the landing on, the rocket is on the ground, and a default point is
    // returned.
    if (!(t > 0) || t >= c.LandingTime)
        return {};
    if (t <= c.DescentTime || !c.EjectedInAir)
        return Ballistic(c, t);
    return {c.DescentHeight - c.DescentRate * (t - c.DescentTime), -c.DescentRate};
}

double PredictedAltitude(const FlightCurve &curve, double time)
{
    return FlightAt(curve, time).Altitude;
}

std::vector<CurveSample> SampleCurve(const FlightCurve &c, int count)
{
    std::vector<double> times;
    times.reserve(std::size_t(std::max(count, 2)) + 4);
    // At least two evenly spaced times from 0 to LandingTime inclusive; count 3 with landing at 46
    // s gives 0, 23 and 46. Then the burnout, apogee and ejection moments before the landing are
    // added so the curve's corners are sampled exactly; duplicates are kept.
    for (int i = 0; i < std::max(count, 2); ++i)
        times.push_back(c.LandingTime * i / (std::max(count, 2) - 1));
    for (double t : {c.BurnoutTime, ApogeeAt(c), c.EjectionTime})
        if (t < c.LandingTime)
            times.push_back(t);
    std::sort(times.begin(), times.end());
    std::vector<CurveSample> samples;
    samples.reserve(times.size());
    for (double t : times) {
        // The landing itself is on the ground; the moment before it at the descent's speed.
        samples.push_back({t, FlightAt(c, t)});
    }
    return samples;
}

RodExitFigures RodExitOf(const FlightCurve &c, double rodLength, double wind)
{
    RodExitFigures rod;
    rod.Length = rodLength;
    // The larger of 4 × wind and 10 m/s: 2 m/s of wind needs 10 m/s, 3 m/s needs 12 m/s.
    rod.Required = std::max(RodSpeedPerWind * wind, RodSpeedFloor);
    // A rod top within the powered climb inverts Powered's height, LogCosh(y) = L ·
    // LogCosh(BoostX) / BoostHeight, and scales y back to time. A rod reaching past the top leaves
    // Time and SpeedLowerBound at the struct's defaults.
    if (rodLength <= c.BoostHeight && c.BoostHeight > 0) {
        const double y = InverseLogCosh(rodLength * LogCosh(c.BoostX) / c.BoostHeight);
        rod.Time = y / c.BoostX * c.BurnoutTime;
        rod.SpeedLowerBound = Powered(c, rod.Time).Speed;
    } else if (rodLength < c.Top && c.CoastAngle > 0) {
        // cos φ = exp((L − top) / (2 · 0.833 Pb)), φ = θ0 (1 − τ / tA)
        const double phi = std::acos(std::exp((rodLength - c.Top) / (2 * OneOverRho * c.CoastP)));
        // The coast relation φ = θ0 (1 − τ / tA) solved for τ, then shifted by the burn time.
        rod.Time = c.BurnoutTime + c.ApogeeTime * (1 - phi / c.CoastAngle);
        rod.SpeedLowerBound = Coast(c, rod.Time - c.BurnoutTime).Speed;
    }
    rod.Enough = rod.SpeedLowerBound >= rod.Required;
    return rod;
}

RecoveryFigures RecoveryOf(const PlanInputs &in, double burnoutMass)
{
    RecoveryFigures r;
    r.Kind = in.Recovery;
    r.Mass = burnoutMass;
    r.Density = AirDensity(in.Temperature, in.Elevation);
    r.TargetRate = in.TargetRate;
    const bool chute = in.Recovery == RecoveryKind::Parachute;
    r.Cd = in.DragCoefficient.value_or(chute ? DefaultCanopyCd : DefaultStreamerCd);
    r.Area = chute ? CanopyArea(in.Shape, in.CanopyDiameter, in.SpillHole)
                   : in.StreamerWidth / MillimetresPerMetre * (in.StreamerLength / MillimetresPerMetre);
    r.DescentRate = DescentRate(r.Mass, r.Density, r.Cd, r.Area);
    const double area = AreaForRate(r.Mass, r.Density, r.Cd, r.TargetRate);
    // The size for the target is a canopy diameter, or for a streamer the length at the given
    // width, both in millimetres.
    r.SizeForTarget = chute ? CanopyDiameterFor(in.Shape, in.SpillHole, area) : area / (in.StreamerWidth / MillimetresPerMetre) * MillimetresPerMetre;
    // Within ±1 m/s of the target counts as Ok: with a 5 m/s target, 6.2 m/s is TooFast, 4.5 m/s
    // Ok and 3.9 m/s TooSlow.
    r.Verdict = r.DescentRate > r.TargetRate + RateTolerance   ? RecoveryVerdict::TooFast
                : r.DescentRate < r.TargetRate - RateTolerance ? RecoveryVerdict::TooSlow
                                                               : RecoveryVerdict::Ok;
    return r;
}

DriftFigures DriftOf(const FlightCurve &c, const PlanInputs &in)
{
    DriftFigures d;
    d.Wind = in.Wind;
    // Drift is wind × time under recovery, from ejection to landing, and 0 with no ejection in the
    // air. It fits when it is at most half the field size; Fits is left unset without one.
    d.Distance = in.Wind * (c.LandingTime - c.EjectionTime);
    if (!c.EjectedInAir)
        d.Distance = 0;
    d.Field = in.FieldSize;
    if (in.FieldSize)
        d.Fits = d.Distance <= *in.FieldSize / 2;
    return d;
}

std::vector<CheckRow> Checklist(const MotorFacts &motor, double peak, const PlanInputs &in)
{
    // Always six rows, in order: licence, permit, airspace, spectators, wind and launch angle; the
    // spectator and angle rows are always Check.
    std::vector<CheckRow> rows;
    const double impulse = motor.TotalImpulse;

    const LicenceGrade needed = impulse <= Grade4Impulse   ? LicenceGrade::Grade4
                                : impulse <= Grade3Impulse ? LicenceGrade::Grade3
                                                           : LicenceGrade::Grade2;
    // Compares enumerator values, so a licence whose enumerator comes later is taken to cover an
    // earlier one.
    const bool held = int(in.Licence) >= int(needed);
    rows.push_back({CheckId::Licence, held ? CheckVerdict::Ok : CheckVerdict::Needed,
                    "総推力 " + PlanFigure(impulse, 2) + " N·s のモーターには日本モデルロケット協会の"
                        + std::string(LicenceText(needed)) + "ライセンスが必要です"});

    const bool permit = motor.PropellantMass > ToyPropellantLimit;
    rows.push_back({CheckId::Permit, permit ? CheckVerdict::Needed : CheckVerdict::Ok,
                    permit ? "推進薬 " + PlanFigure(motor.PropellantMass, 2)
                                 + " g は 20 g を超えるため、譲受と消費に都道府県知事の許可が必要です"
                           : "推進薬 " + PlanFigure(motor.PropellantMass, 2) + " g は 20 g 以下で、許可は不要です"});

    const std::string top = "到達高度 " + PlanFigure(peak, 0) + " m";
    if (peak > NotifyAnywhere)
        rows.push_back({CheckId::Airspace, CheckVerdict::Needed, top + " は 250 m を超えるため、どこでも事前の通報が必要です"});
    else if (peak > NotifyNearAirport)
        rows.push_back({CheckId::Airspace, CheckVerdict::Check,
                        top + " は 150 m を超えるため、空港周辺と航空路内では事前の通報が必要です"});
    else
        rows.push_back({CheckId::Airspace, CheckVerdict::Ok, top + " は 150 m 以下です"});

    // Spectators stand 20 m away for up to 2.5 N·s and 30 m above that; past 10 N·s the text also
    // refers to the association's rules.
    const std::string distance = impulse <= 2.5 ? "20" : "30";
    std::string spectators = "見学者はランチャーから " + distance + " m 以上離れてもらいます";
    if (impulse > Grade4Impulse)
        spectators += " (C を超えるモーターは協会の安全規定で確かめてください)";
    rows.push_back({CheckId::Spectators, CheckVerdict::Check, spectators});

    if (in.Wind >= WindLimit)
        rows.push_back({CheckId::Wind, CheckVerdict::Stop, "風速 " + PlanFigure(in.Wind, 1) + " m/s: 8 m/s 以上では打ち上げません"});
    else
        rows.push_back({CheckId::Wind, CheckVerdict::Ok, "風速 " + PlanFigure(in.Wind, 1) + " m/s: 8 m/s 未満です"});

    rows.push_back({CheckId::Angle, CheckVerdict::Check, "ランチャーの角度は鉛直から 30° 以内にします"});
    return rows;
}

std::optional<FlightPlan> PlanOf(const AnalysisDetails &details, const MotorFacts &motor, double burnTime,
                                 double delay, const PlanInputs &inputs)
{
    FlightPlan plan;
    plan.Motor = motor;
    plan.Recovery = RecoveryOf(inputs, details.Motor.BurnoutMass);
    const std::optional<FlightCurve> curve = CurveOf(details, burnTime, delay, plan.Recovery.DescentRate);
    if (!curve)
        return std::nullopt;
    plan.Curve = *curve;
    const FlightCurve &c = plan.Curve;
    plan.RodExit = RodExitOf(c, inputs.RodLength, inputs.Wind);
    plan.Drift = DriftOf(c, inputs);
    plan.Checks = Checklist(motor, c.Top, inputs);

    // The events at their own moments, each from the side of the curve it ends or begins.
    plan.Events.push_back({PlanEventKind::Burnout, c.BurnoutTime, c.BoostHeight, c.BurnoutSpeed});
    // A rod exit found on neither phase has no positive lower bound, and its event is placed at
    // height 0.
    plan.Events.push_back({PlanEventKind::RodExit, plan.RodExit.Time, plan.RodExit.SpeedLowerBound > 0 ? inputs.RodLength : 0,
                           plan.RodExit.SpeedLowerBound});
    plan.Events.push_back({PlanEventKind::Apogee, ApogeeAt(c), c.Top, 0});
    if (c.EjectedInAir)
        plan.Events.push_back({PlanEventKind::Ejection, c.EjectionTime, c.EjectionHeight, Ballistic(c, c.EjectionTime).Speed});
    // The landing speed is the recovery's downward rate, or the Fall speed at ground time when the
    // recovery never came out in the air.
    const double landingSpeed = c.EjectedInAir ? -c.DescentRate : Fall(c, c.LandingTime - ApogeeAt(c)).Speed;
    plan.Events.push_back({PlanEventKind::Landing, c.LandingTime, 0, landingSpeed});
    return plan;
}

Result<FlightPlan, PlanFailure> PlanFlight(const RocketDesign &design, const EngineFigureTexts &engine,
                                           const PlanInputs &inputs)
{
    return PlanFlight(design, engine, inputs, 1.0);
}

Result<FlightPlan, PlanFailure> PlanFlight(const RocketDesign &design, const EngineFigureTexts &engine,
                                           const PlanInputs &inputs, double dragFactor)
{
    Result<AnalysisRun, RunFailure> run = RunAnalysis(design, engine, dragFactor);
    if (!run)
        return PlanFailure{run.error()};
    // The figures the run read without fault, read the same way.
    MotorFacts motor;
    motor.Designation = run->Result.EngineType;
    motor.TotalImpulse = NumericTextSingle(engine.TotalImpulse).value();
    motor.PropellantMass = NumericText(engine.PropellantMass).value();
    const double burnTime = NumericTextSingle(engine.ThrustDuration).value();
    // A delay that does not read as a number is taken as 0, so the ejection comes at burnout.
    const Result<double> delay = NumericText(engine.DelayTime);
    std::optional<FlightPlan> plan = PlanOf(run->Details, motor, burnTime, delay ? *delay : 0, inputs);
    if (!plan)
        return PlanFailure{};
    return std::move(*plan);
}

std::string_view EventText(PlanEventKind kind)
{
    switch (kind) {
    case PlanEventKind::Burnout: return "燃焼終了";
    case PlanEventKind::RodExit: return "ロッド離脱";
    case PlanEventKind::Apogee: return "最高点";
    case PlanEventKind::Ejection: return "放出";
    case PlanEventKind::Landing: break;
    }
    return "着地";
}

std::string_view EventId(PlanEventKind kind)
{
    switch (kind) {
    case PlanEventKind::Burnout: return "burnout";
    case PlanEventKind::RodExit: return "rodExit";
    case PlanEventKind::Apogee: return "apogee";
    case PlanEventKind::Ejection: return "ejection";
    case PlanEventKind::Landing: break;
    }
    return "landing";
}

std::string_view CheckTitle(CheckId id)
{
    switch (id) {
    case CheckId::Licence: return "ライセンス";
    case CheckId::Permit: return "火薬類の許可";
    case CheckId::Airspace: return "空域の通報";
    case CheckId::Spectators: return "見学者の距離";
    case CheckId::Wind: return "風速";
    case CheckId::Angle: break;
    }
    return "発射角度";
}

std::string_view CheckIdText(CheckId id)
{
    switch (id) {
    case CheckId::Licence: return "licence";
    case CheckId::Permit: return "permit";
    case CheckId::Airspace: return "airspace";
    case CheckId::Spectators: return "spectators";
    case CheckId::Wind: return "wind";
    case CheckId::Angle: break;
    }
    return "angle";
}

std::string_view CheckVerdictId(CheckVerdict verdict)
{
    switch (verdict) {
    case CheckVerdict::Ok: return "ok";
    case CheckVerdict::Needed: return "needed";
    case CheckVerdict::Check: return "check";
    case CheckVerdict::Stop: break;
    }
    return "stop";
}

std::string_view CheckVerdictText(CheckVerdict verdict)
{
    switch (verdict) {
    case CheckVerdict::Ok: return "問題なし";
    case CheckVerdict::Needed: return "要手続き";
    case CheckVerdict::Check: return "現地で確認";
    case CheckVerdict::Stop: break;
    }
    return "中止";
}

std::string_view RecoveryVerdictId(RecoveryVerdict verdict)
{
    switch (verdict) {
    case RecoveryVerdict::Ok: return "ok";
    case RecoveryVerdict::TooFast: return "tooFast";
    case RecoveryVerdict::TooSlow: break;
    }
    return "tooSlow";
}

std::string_view RecoveryVerdictText(RecoveryVerdict verdict)
{
    switch (verdict) {
    case RecoveryVerdict::Ok: return "適正";
    case RecoveryVerdict::TooFast: return "速すぎる";
    case RecoveryVerdict::TooSlow: break;
    }
    return "遅すぎる (流されやすい)";
}

std::string_view RodExitVerdictText(bool enough)
{
    return enough ? "十分" : "不足の可能性";
}

std::string RodExitAdvice(const RodExitFigures &rod)
{
    std::string text = "ロッド離脱速度 (平均推力による下限) " + PlanFigure(rod.SpeedLowerBound, 1) + " m/s、必要 "
                       + PlanFigure(rod.Required, 1) + " m/s: " + std::string(RodExitVerdictText(rod.Enough));
    if (!rod.Enough)
        text += "。ロッドを長くする、機体を軽くする、推力の大きいモーターにすると改善します";
    return text;
}

std::string RecoveryAdvice(const RecoveryFigures &r)
{
    const bool chute = r.Kind == RecoveryKind::Parachute;
    std::string text = "降下速度 " + PlanFigure(r.DescentRate, 2) + " m/s (目標 " + PlanFigure(r.TargetRate, 1) + " m/s): "
                       + std::string(RecoveryVerdictText(r.Verdict)) + "。目標の速度には"
                       + (chute ? "直径 " : "長さ ") + PlanFigure(r.SizeForTarget, 0) + " mm が必要です";
    if (!chute && r.Verdict == RecoveryVerdict::TooFast)
        text += "。ストリーマーは軽い機体向けです。パラシュートも検討してください";
    return text;
}

std::string PlanFigure(double value, int decimals)
{
    char buffer[64];
    // Fixed-point with the given decimals, e.g. (12.345, 1) gives "12.3"; a value too long for 64
    // characters, such as 1e70, gives "-".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buffer, end) : std::string("-");
}

std::string_view LicenceText(LicenceGrade grade)
{
    switch (grade) {
    case LicenceGrade::None: return "なし";
    case LicenceGrade::Grade4: return "4級";
    case LicenceGrade::Grade3: return "3級";
    case LicenceGrade::Grade2: break;
    }
    return "2級以上";
}

} // namespace altivane
