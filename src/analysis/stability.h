#pragma once

#include "analysis/checkedmath.h"
#include "design/rocketdesign.h"

#include <cstdint>
#include <optional>

namespace altivane {

// The fin set as read [cm]; positions from the nose tip.
struct FinSet {
    std::int32_t Count = 0;
    float Position = 0;  // Xf, nose tip to the leading edge of the root
    float MidChord = 0;  // ℓ
    float RootChord = 0; // a
    float TipChord = 0;  // b
    float Sweep = 0;     // m, root leading edge to tip leading edge
    float Span = 0;      // s, body surface to tip
};

struct CentreOfPressureFigures {
    float NoseCpFactor = 0;       // k: the nose's centre of pressure lies at k × Ln
    float InterferenceFactor = 0; // fin-body interference
    float FinNormalForce = 0;     // normal-force slope of the fin set, interference included
    float FinCpPosition = 0;      // [cm] from the nose tip
    float CpPosition = 0;         // [cm] from the nose tip
};

// Centre of pressure of nose cone and fins (body and lug take no part): the mean of the nose's
// and the fins' centres weighted by their normal-force slopes, 2 for the nose. Lengths in cm.
Computed<CentreOfPressureFigures> CentreOfPressure(std::optional<TipShape> noseShape, float noseLength,
                                                 float bodyDiameter, const FinSet &fins);

// Stability ratio in body diameters: positive when the centre of pressure lies behind the
// centre of gravity. All three in cm.
Computed<float> StabilityRatio(float cpPosition, float cgPosition, float bodyDiameter);

// Overall length [cm]: the end of the body tube, or the trailing end of the fin tip if that
// lies further back.
Computed<float> TotalLength(float noseLength, float bodyLength, const FinSet &fins);

} // namespace altivane
