#include "tools/motorguide.h"

#include "analysis/advice.h"
#include "analysis/constants.h"
#include "design/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace altivane {

namespace {

// The coast's constants, exact here where the flight uses short forms of their combinations.
constexpr double HalfRho = HalfAirDensity;

constexpr double OkWithin = 1.0; // [s] either side of the top

// A one-decimal figure as the other figures are rounded: stored in single precision, rounded
// halves away from zero and stored again. A rounded −0 reads as 0.
std::optional<float> Shown(double value)
{
    const Result<float> stored = StoreSingle(value);
    if (!stored)
        return std::nullopt;
    const Result<float> rounded = StoreSingle(RoundOneDecimal(stored.value()));
    if (!rounded)
        return std::nullopt;
    return rounded.value() + 0.0f;
}

FlightVerdict VerdictOf(const std::optional<AnalysisRun> &run, const std::optional<RunFailure> &failure)
{
    if (!run)
        return failure && failure->Cause == FailureCause::ThrustBelowWeight ? FlightVerdict::ThrustBelowWeight
                                                                            : FlightVerdict::Rejected;
    switch (StabilityBandOf(run->Details.StabilityRatio)) {
    case StabilityBand::Negative:
        return FlightVerdict::Unstable;
    case StabilityBand::Overlapping:
        return FlightVerdict::Overlapping;
    case StabilityBand::Ideal:
        return FlightVerdict::Ideal;
    case StabilityBand::NoseHeavy:
        break;
    }
    return FlightVerdict::NoseHeavy;
}

// The run of the design read once on one catalogue motor; the design's failure comes first.
Result<AnalysisRun, RunFailure> RunOnMotor(const Result<DesignInputs, RunFailure> &designRead,
                                           std::optional<RunInputs> &inputs, const Result<MotorInputs, RunFailure> &motor)
{
    if (!inputs)
        return designRead.error();
    if (!motor)
        return motor.error();
    inputs->Motor = motor.value();
    return ComputeRun(*inputs);
}

// Where a run stopped, in one short phrase for the guide's table.
std::string_view StopText(const RunFailure &failure)
{
    switch (failure.Cause) {
    case FailureCause::MethodNotChosen:
        return "方法が未選択";
    case FailureCause::NotANumber:
    case FailureCause::TooLarge:
    case FailureCause::NoEngine:
        return "数値として読めない入力";
    case FailureCause::ThrustBelowWeight:
        return "推力不足";
    case FailureCause::ZeroDivisor:
    case FailureCause::NoMassInTable:
    case FailureCause::NoPositiveMass:
    case FailureCause::NegativeDrag:
    case FailureCause::Arithmetic:
        break;
    }
    switch (failure.Step) {
    case AnalysisStep::Mass:
    case AnalysisStep::MotorMasses:
        return "質量・重心が計算不能";
    case AnalysisStep::CentreOfPressure:
    case AnalysisStep::Stability:
    case AnalysisStep::TotalLength:
        return "圧力中心・全長が計算不能";
    case AnalysisStep::Drag:
        return "抗力係数が計算不能";
    case AnalysisStep::Flight:
        return "飛行が計算不能";
    case AnalysisStep::Display:
        break;
    }
    return "表示値が計算不能";
}

} // namespace

std::optional<double> ApogeeTime(float coastP, float burnoutSpeed)
{
    const double pb = coastP;
    const double v = burnoutSpeed;
    if (!(pb > 0) || !(v >= 0) || !std::isfinite(pb) || !std::isfinite(v))
        return std::nullopt;
    return std::sqrt(pb / (HalfRho * Gravity)) * std::atan(v * std::sqrt(HalfRho / (Gravity * pb)));
}

std::optional<EjectionTiming> EjectionAt(double apogeeTime, int delayTime)
{
    EjectionTiming timing;
    timing.ApogeeTime = apogeeTime;
    timing.Margin = delayTime - apogeeTime;
    const std::optional<float> apogeeShown = Shown(timing.ApogeeTime);
    const std::optional<float> marginShown = Shown(timing.Margin);
    if (!apogeeShown || !marginShown)
        return std::nullopt;
    timing.ApogeeTimeShown = *apogeeShown;
    timing.MarginShown = *marginShown;
    // The shown margin is a float near a tenth: compare it as the tenths it stands for.
    const long tenths = std::lround(double(timing.MarginShown) * 10);
    const long within = std::lround(OkWithin * 10);
    timing.Verdict = tenths < -within ? EjectionVerdict::Early
                     : tenths > within ? EjectionVerdict::Late
                                       : EjectionVerdict::Ok;
    return timing;
}

std::vector<MotorGuideRow> MotorGuide(const RocketDesign &design)
{
    // The catalogue is constant, so its figure texts, the motors read from them and their average
    // thrusts are made once.
    struct CatalogueMotor {
        EngineFigureTexts Figures;
        Result<MotorInputs, RunFailure> Read;
        float AverageThrust = 0;
    };
    static const std::vector<CatalogueMotor> motors = [] {
        std::vector<CatalogueMotor> read;
        for (const EngineSpec &engine : EngineCatalogue::Rows()) {
            EngineFigureTexts texts = EngineFigureTextsFor(engine.Designation).value();
            Result<MotorInputs, RunFailure> inputs = ReadMotorInputs(texts);
            // The analysis reads I and tb as single-precision numbers from their texts.
            const float thrust =
                Shown(double(float(engine.TotalImpulse)) / double(float(engine.ThrustDuration))).value_or(0);
            read.push_back({std::move(texts), std::move(inputs), thrust});
        }
        return read;
    }();

    // Each run is the design as it would be with that designation typed and confirmed, so the
    // published result names the motor it used. The design's fields are the same for every motor
    // and are read once; they are blamed before the motor, as in a single run.
    Result<DesignInputs, RunFailure> designInputs = ReadDesignInputs(design);
    // One set of inputs, its motor changed from row to row: the design is not copied per motor.
    std::optional<RunInputs> inputs;
    if (designInputs)
        inputs.emplace(RunInputs{std::move(designInputs).value(), {}});
    std::vector<MotorGuideRow> rows;
    rows.reserve(motors.size());
    for (std::size_t i = 0; i < motors.size(); ++i) {
        const EngineSpec &engine = EngineCatalogue::Rows()[i];
        MotorGuideRow &row = rows.emplace_back();
        row.Engine = engine;
        row.Figures = motors[i].Figures;
        row.AverageThrust = motors[i].AverageThrust;
        Result<AnalysisRun, RunFailure> run = RunOnMotor(designInputs, inputs, motors[i].Read);
        if (run) {
            row.Run.emplace(std::move(run).value());
            const FlightFigures &flight = row.Run->Details.Flight;
            if (const auto apogeeTime = ApogeeTime(flight.CoastP, flight.BurnoutSpeed))
                row.Timing = EjectionAt(*apogeeTime, engine.DelayTime);
        } else {
            row.Failure = run.error();
        }
        row.Flight = VerdictOf(row.Run, row.Failure);
    }
    return rows;
}

std::vector<std::optional<std::int32_t>> CalibratedAltitudes(const RocketDesign &design, double dragFactor)
{
    const Result<DesignInputs, RunFailure> designInputs = ReadDesignInputs(design);
    std::vector<std::optional<std::int32_t>> altitudes;
    for (const EngineSpec &engine : EngineCatalogue::Rows()) {
        std::optional<std::int32_t> altitude;
        if (designInputs) {
            Result<MotorInputs, RunFailure> motor = ReadMotorInputs(EngineFigureTextsFor(engine.Designation).value());
            if (motor) {
                const auto run = ComputeRun(RunInputs{designInputs.value(), std::move(motor).value()}, dragFactor);
                if (run)
                    altitude = run->Result.Altitude;
            }
        }
        altitudes.push_back(altitude);
    }
    return altitudes;
}

std::string_view EjectionText(EjectionVerdict verdict)
{
    switch (verdict) {
    case EjectionVerdict::Early:
        return "早い (上昇中に放出)";
    case EjectionVerdict::Ok:
        return "適正";
    case EjectionVerdict::Late:
        break;
    }
    return "遅い (降下中に放出)";
}

std::string_view FlightText(const MotorGuideRow &row)
{
    switch (row.Flight) {
    case FlightVerdict::ThrustBelowWeight:
        return "推力不足";
    case FlightVerdict::Rejected:
        return row.Failure ? StopText(*row.Failure) : "飛行が計算不能";
    case FlightVerdict::Unstable:
        return "不安定";
    case FlightVerdict::Overlapping:
        return "安定性不足";
    case FlightVerdict::Ideal:
        return "良好";
    case FlightVerdict::NoseHeavy:
        break;
    }
    return "安定過大";
}

std::string GuideFigure(float shown)
{
    // Written straight from the value: going through a whole number of tenths overflowed it from
    // 9.2 × 10^17 on. A float has at most 39 digits before its point.
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), double(shown), std::chars_format::fixed, 1);
    std::string text = error == std::errc() ? std::string(buffer.data(), end) : std::string("0.0");
    if (text == "-0.0")
        text = "0.0";
    return text;
}

RowStanding StandingOf(const MotorGuideRow &row)
{
    switch (row.Flight) {
    case FlightVerdict::ThrustBelowWeight:
    case FlightVerdict::Rejected:
    case FlightVerdict::Unstable:
        return RowStanding::Bad;
    case FlightVerdict::Overlapping:
    case FlightVerdict::NoseHeavy:
        return RowStanding::Caution;
    case FlightVerdict::Ideal:
        break;
    }
    return row.Timing && row.Timing->Verdict == EjectionVerdict::Ok ? RowStanding::Good : RowStanding::Caution;
}

} // namespace altivane
