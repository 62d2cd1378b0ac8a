#include "tools/roughestimate.h"

#include "analysis/constants.h"
#include "design/numbers.h"
#include "design/numerictext.h"
#include "design/units.h"

#include <utility>

namespace altivane {

namespace {

// The burn's loss of speed per second [m/s²]: the estimate has always taken twice gravity here,
// and its published figures follow; written as the literal it has always been.
constexpr double TwiceGravity = 19.6;

RoughEstimateFailure FailedAfter(std::vector<std::int32_t> obtained, ToolFailure why)
{
    return {Failure::InputError, std::move(obtained), std::move(why)};
}

// A step that could not be worked out, blamed on the mass field.
ToolFailure StepFailure(ToolCause cause, ToolStep step)
{
    return {cause, ToolField::BaseMass, step, {}};
}

// The motor half burnt plus the rocket [g].
Result<std::int32_t> AverageMassStep(double engineMass, double propellantMass, double baseMass)
{
    return RoundHalfEven(baseMass + (engineMass - propellantMass / 2));
}

} // namespace

RoughEstimateOutcome ComputeRoughEstimate(const RoughEstimateInput &input)
{
    const auto averageMass = AverageMassStep(input.EngineMass, input.PropellantMass, input.BaseMass);
    if (!averageMass)
        return FailedAfter({}, StepFailure(ToolCause::Overflow, ToolStep::AverageMass));
    const std::int32_t m = averageMass.value();

    // A zero divisor is a failure even where the quotient would come out finite (0 / 0 is NaN,
    // anything else infinite; both are caught, but the divisor says it plainly).
    const double massKilograms = m * GramsToKilograms;
    if (massKilograms == 0)
        return FailedAfter({m}, StepFailure(ToolCause::ZeroDivisor, ToolStep::BurnoutSpeed));
    const auto burnoutSpeed = RoundHalfEven(input.TotalImpulse / massKilograms - input.ThrustDuration * TwiceGravity);
    if (!burnoutSpeed)
        return FailedAfter({m}, StepFailure(ToolCause::Overflow, ToolStep::BurnoutSpeed));
    const std::int32_t v = burnoutSpeed.value();

    const auto coastTime = RoundHalfEven(v / 2.0 / Gravity);
    if (!coastTime)
        return FailedAfter({m, v}, StepFailure(ToolCause::Overflow, ToolStep::CoastTime));
    const std::int32_t tc = coastTime.value();

    const auto altitude = RoundHalfEven((input.ThrustDuration + tc) * (v / 2.0));
    if (!altitude)
        return FailedAfter({m, v, tc}, StepFailure(ToolCause::Overflow, ToolStep::Altitude));
    return RoughEstimateResult{m, v, tc, altitude.value()};
}

RoughEstimateOutcome ComputeRoughEstimate(const RoughEstimateTexts &texts)
{
    const auto engineMass = NumericText(texts.EngineMass);
    if (!engineMass)
        return FailedAfter({}, RejectedText(ToolField::EngineMass, texts.EngineMass));
    const auto propellantMass = NumericText(texts.PropellantMass);
    if (!propellantMass)
        return FailedAfter({}, RejectedText(ToolField::PropellantMass, texts.PropellantMass));
    const auto baseMass = NumericText(texts.BaseMass);
    if (!baseMass)
        return FailedAfter({}, RejectedText(ToolField::BaseMass, texts.BaseMass));

    const auto thrustDuration = NumericText(texts.ThrustDuration);
    const auto totalImpulse = NumericText(texts.TotalImpulse);
    if (!thrustDuration || !totalImpulse) {
        // The average mass is already shown by then.
        const auto averageMass = AverageMassStep(*engineMass, *propellantMass, *baseMass);
        ToolFailure why = !thrustDuration ? RejectedText(ToolField::ThrustDuration, texts.ThrustDuration)
                                          : RejectedText(ToolField::TotalImpulse, texts.TotalImpulse);
        if (!averageMass)
            return FailedAfter({}, StepFailure(ToolCause::Overflow, ToolStep::AverageMass));
        return FailedAfter({averageMass.value()}, std::move(why));
    }
    return ComputeRoughEstimate(RoughEstimateInput{*engineMass, *propellantMass, *totalImpulse, *thrustDuration, *baseMass});
}

std::vector<std::int32_t> Figures(const RoughEstimateResult &result)
{
    return {result.AverageMass, result.BurnoutSpeed, result.CoastTime, result.Altitude};
}

} // namespace altivane
