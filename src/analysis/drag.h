#pragma once

#include "analysis/checkedmath.h"

#include <cstdint>

namespace altivane {

// What the drag coefficient depends on: lengths in cm, except the lug in mm as typed.
struct DragInputs {
    float TotalLength = 0;  // L
    float BodyLength = 0;   // Lb
    float BodyDiameter = 0; // d
    std::int32_t FinCount = 0;
    float FinMidChord = 0;
    float FinSpan = 0;
    float FinRootChord = 0;
    float FinTipChord = 0;
    float FinThickness = 0;
    float LugLength = 0;        // mm
    float LugOuterDiameter = 0; // mm
    float LugInnerDiameter = 0; // mm
};

struct DragFigures {
    std::int32_t ReynoldsNumber = 0; // over the total length at 30 m/s
    float SkinFriction = 0;
    float BodyFrictionDrag = 0;
    float BodyLengthDrag = 0;
    float FinAreaDrag = 0;
    float FinTipDrag = 0;
    float LugDrag = 0;
    float DragCoefficient = 0;      // referred to the body's cross-section
    float BodyDiameterMetres = 0;   // d as the flight uses it [m]
};

// Skin-friction coefficient: laminar (1.328 / √Re) up to Re 500000, turbulent above, with no
// upper end: a Re of 10 million and more still gives the body its friction drag.
Computed<float> SkinFriction(std::int32_t reynoldsNumber);

// Drag coefficient as the sum of body friction, a body term in Lb/d, two fin terms and the
// launch lug; π is 3.14 throughout.
Computed<DragFigures> DragCoefficient(const DragInputs &in);

} // namespace altivane
