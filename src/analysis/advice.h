#pragma once

#include "analysis/checkedmath.h"

#include <string_view>

namespace altivane {

// The four bands of the stability ratio that the advice's second sentence speaks of.
enum class StabilityBand {
    Negative,    // S < 0: the rocket tends to loop
    Overlapping, // 0 ≤ S < 0.5: an angle of attack is slow to recover
    Ideal,       // 0.5 ≤ S < 1.5
    NoseHeavy,   // S ≥ 1.5: strong but easily turned by cross-winds
};
StabilityBand StabilityBandOf(float stabilityRatio);

// The advice's sentence on a band of the stability ratio (UTF-8).
std::string_view StabilityAdvice(StabilityBand band);

// Length-to-diameter ratio, both lengths in mm.
Computed<float> LengthRatio(float totalLengthMm, float bodyDiameterMm);

// The two-sentence advice (UTF-8): a sentence on the length-to-diameter ratio, indented by a
// full-width space, followed directly by one on the unrounded stability ratio. One of twelve
// fixed texts, joined once, that live as long as the program.
std::string_view Advice(float lengthRatio, float stabilityRatio);

} // namespace altivane
