#pragma once

#include "analysis/drag.h"
#include "../fixtures/designs.h"
#include "design/rocketdesign.h"

namespace altivane::testing_designs {

// The reference design's drag inputs as the run reads them: lengths in cm, the lug in mm.
inline DragInputs ReferenceDragInputs()
{
    DragInputs in;
    in.TotalLength = 37;
    in.BodyLength = 30;
    in.BodyDiameter = 2.48f;
    in.FinCount = 3;
    in.FinMidChord = 5.5f;
    in.FinSpan = 5;
    in.FinRootChord = 6;
    in.FinTipChord = 3;
    in.FinThickness = 0.2f;
    in.LugLength = 30;
    in.LugOuterDiameter = 5;
    in.LugInnerDiameter = 4;
    return in;
}

} // namespace altivane::testing_designs
