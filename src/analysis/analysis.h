#pragma once

#include "analysis/simulationresult.h"
#include "design/result.h"
#include "design/rocketdesign.h"

#include <cstdint>

namespace altivane {

// Every unrounded stored value of a run, in analysis units: kg, cm (m from the drag area on), s.
struct AnalysisDetails {
    float BaseMass, CgPosition, AverageMass, BurnoutMass, NoseCpFactor, InterferenceFactor, FinNormalForce,
        FinCpPosition, CpPosition, StabilityRatio, TotalLength;
    std::int32_t ReynoldsNumber;
    float SkinFriction, BodyFrictionDrag, BodyLengthDrag, FinAreaDrag, FinTipDrag, LugDrag, DragCoefficient,
        DragArea, BoostHeight, BurnoutSpeed, CoastHeight;
    std::int32_t Altitude;
};

struct AnalysisRun {
    SimulationResult Result;
    AnalysisDetails Details;
};

// The whole run over a design and the engine figures as the engine display fields show them:
// mass and centre of gravity, centre of pressure and stability, drag, flight, then the figures
// converted and rounded for display with the advice. MethodNotChosen when neither method box is
// ticked (checked first); InputError for a rejected field, an empty engine field (no motor
// confirmed) and any division by zero, root or logarithm out of range or overflow.
Result<AnalysisRun> RunAnalysis(const RocketDesign &design, const EngineFigureTexts &engine);

} // namespace altivane
