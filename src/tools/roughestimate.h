#pragma once

#include "design/result.h"
#include "tools/toolfailure.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace altivane {

// The rough estimate's four whole numbers, in the order the window shows them.
struct RoughEstimateResult {
    std::int32_t AverageMass = 0;  // g
    std::int32_t BurnoutSpeed = 0; // m/s
    std::int32_t CoastTime = 0;    // s
    std::int32_t Altitude = 0;     // m
};

// The figures of one estimate. Units: masses in g, impulse in N·s, times in s.
struct RoughEstimateInput {
    double EngineMass = 0;
    double PropellantMass = 0;
    double TotalImpulse = 0;
    double ThrustDuration = 0;
    double BaseMass = 0; // the rocket without its motor
};

// The same figures as the window holds them: the five engine labels and the mass field.
struct RoughEstimateTexts {
    std::string_view EngineMass;
    std::string_view PropellantMass;
    std::string_view TotalImpulse;
    std::string_view ThrustDuration;
    std::string_view BaseMass;
};

// A failed estimate keeps the results of the steps before the failing one, in step order
// (AverageMass first), because the window has already written them. Why names the text or the
// step; a step's failure blames the mass field, the one figure the user types.
struct RoughEstimateFailure {
    Failure Reason = Failure::InputError;
    std::vector<std::int32_t> Obtained;
    ToolFailure Why;
};

using RoughEstimateOutcome = Result<RoughEstimateResult, RoughEstimateFailure>;

// Peak altitude without drag, in whole-number steps: each step rounds (R, halves to even, 32 bits)
// and the next one works from the rounded number. Gravity enters as 19.6 during the burn and as
// the coasting time v / 2 / 9.8; these constants are the tool's own and are kept as they are.
// Fails on a zero average mass (division by zero) and on a result beyond 32 bits.
RoughEstimateOutcome ComputeRoughEstimate(const RoughEstimateInput &input);

// The window's reading: EngineMass, PropellantMass and BaseMass by NumericText before the first
// step, ThrustDuration and TotalImpulse after it, then the steps as above.
RoughEstimateOutcome ComputeRoughEstimate(const RoughEstimateTexts &texts);

// The four results in window order, for writing them label by label.
std::vector<std::int32_t> Figures(const RoughEstimateResult &result);

} // namespace altivane
