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
        DragArea, BoostHeight, BurnoutSpeed, CoastP, CoastHeight;
    std::int32_t Altitude;
};

struct AnalysisRun {
    SimulationResult Result;
    AnalysisDetails Details;
};

// Where a run stopped without a result, for callers that say why rather than only that it failed.
enum class RunStop {
    MethodNotChosen,
    FieldRejected,     // a field, the engine figures included, not read as a number
    Mass,              // mass and centre of gravity, masses with the motor
    Shape,             // centre of pressure, stability ratio, total length
    Drag,
    ThrustBelowWeight, // the motor cannot lift the rocket (Q < 0)
    Flight,            // any other fault of the flight
    Display,           // converting the figures for display
};

// The failure the user is shown for a stop: MethodNotChosen or the one InputError.
Failure FailureOf(RunStop stop);

// The whole run over a design and the engine figures as the engine display fields show them:
// mass and centre of gravity, centre of pressure and stability, drag, flight, then the figures
// converted and rounded for display with the advice. MethodNotChosen when neither method box is
// ticked (checked first); InputError for a rejected field, an empty engine field (no motor
// confirmed) and any division by zero, root or logarithm out of range or overflow.
Result<AnalysisRun> RunAnalysis(const RocketDesign &design, const EngineFigureTexts &engine);

// The same run, telling where it stopped.
Result<AnalysisRun, RunStop> RunAnalysisExplained(const RocketDesign &design, const EngineFigureTexts &engine);

} // namespace altivane
