#pragma once

#include "design/result.h"

#include <string>

namespace altivane {

// Length-to-diameter ratio, both lengths in mm.
Result<float> LengthRatio(float totalLengthMm, float bodyDiameterMm);

// The two-sentence advice (UTF-8): a sentence on the length-to-diameter ratio, indented by a
// full-width space, followed directly by one on the unrounded stability ratio.
std::string Advice(float lengthRatio, float stabilityRatio);

} // namespace altivane
