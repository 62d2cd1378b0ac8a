#pragma once

#include "analysis/checkedmath.h"
#include "analysis/simulationresult.h"
#include "design/result.h"
#include "design/rocketdesign.h"

#include <cstdint>
#include <optional>

namespace altivane {

// Every unrounded stored value of a run, in analysis units: kg, cm (m from the drag area on), s.
struct AnalysisDetails {
    float BaseMass, CgPosition, AverageMass, BurnoutMass, NoseCpFactor, InterferenceFactor, FinNormalForce,
        FinCpPosition, CpPosition, StabilityRatio, TotalLength;
    std::int32_t ReynoldsNumber;
    float SkinFriction, BodyFrictionDrag, BodyLengthDrag, FinAreaDrag, FinTipDrag, LugDrag, DragCoefficient,
        DragArea, BoostHeight, BurnoutSpeed, CoastP, CoastHeight;
    std::int32_t Altitude;
    float BoostX; // x of the powered phase at burnout, for whoever draws the flight over time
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

// The computation steps of a run, in their order.
enum class AnalysisStep {
    Mass,             // mass and centre of gravity (method 2)
    CentreOfPressure,
    Stability,
    TotalLength,
    Drag,
    MotorMasses,      // masses with the motor
    Flight,
    Display,          // conversion and rounding for display
};

// What the user is to be told about a run that published nothing.
enum class FailureCause {
    MethodNotChosen, // neither method box ticked
    NotANumber,      // Field holds no half-width number
    TooLarge,        // Field's number is too large to be stored
    ZeroDivisor,     // Field is 0 and a step divides by it
    NoMassInTable,   // the method-2 masses add up to 0
    NoEngine,        // the engine display fields hold no figures: no motor confirmed
    ThrustBelowWeight, // the motor cannot lift the rocket (Q < 0)
    NoPositiveMass,  // the average mass with the motor is 0 or less
    NegativeDrag,    // the drag coefficient is negative (Field: a negative fin count, when that is why)
    Arithmetic,      // Fault in Step, while working out Fault.In
};

// Why a run ended without a result. Kind is the message box the user sees; the rest names the
// field to blame (Field) or where the arithmetic failed (Step and Fault).
struct RunFailure {
    Failure Kind = Failure::InputError;
    FailureCause Cause = FailureCause::Arithmetic;
    std::optional<DesignField> Field;
    AnalysisStep Step = AnalysisStep::Mass;
    ArithmeticFault Fault;

    bool operator==(Failure kind) const { return Kind == kind; }
};

// The whole run over a design and the engine figures as the engine display fields show them:
// mass and centre of gravity, centre of pressure and stability, drag, flight, then the figures
// converted and rounded for display with the advice. MethodNotChosen when neither method box is
// ticked (checked first); InputError for a rejected field, an empty engine field (no motor
// confirmed) and any division by zero, root or logarithm out of range or overflow. Of several
// rejected fields the first in design-file order is named; fields come before the motor, and
// both before arithmetic.
Result<AnalysisRun, RunFailure> RunAnalysis(const RocketDesign &design, const EngineFigureTexts &engine);

// The same run, telling only in which part it stopped.
Result<AnalysisRun, RunStop> RunAnalysisExplained(const RocketDesign &design, const EngineFigureTexts &engine);

} // namespace altivane
