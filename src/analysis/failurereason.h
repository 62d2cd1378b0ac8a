#pragma once

#include "analysis/analysis.h"
#include "design/rocketdesign.h"

#include <optional>
#include <string>

namespace altivane {

// The design-file item (1 to 41) of the field a failed run blames, if it blames one.
std::optional<int> BlamedItem(const RunFailure &failure);

// Why a run failed, in one Japanese sentence (UTF-8) for below the message box's main text:
// the field by its caption and what is wrong with it, the missing motor, or the step and the
// quantity where the arithmetic failed. Empty for MethodNotChosen, whose message says it all.
std::string FailureReason(const RunFailure &failure, const RocketDesign &design);

} // namespace altivane
