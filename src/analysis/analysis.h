#pragma once

#include "analysis/checkedmath.h"
#include "analysis/drag.h"
#include "analysis/flight.h"
#include "analysis/mass.h"
#include "analysis/simulationresult.h"
#include "analysis/stability.h"
#include "design/result.h"
#include "design/rocketdesign.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace altivane {

// A run is two halves: reading the design and the engine display fields (ReadRunInputs), then
// the computation steps over what was read (ComputeRun). RunAnalysis does both. Every window and
// command that needs what a run reads calls these readers, so that all of them blame the same
// field with the same words (FailureReason).
//
// Blame order, the one order of the program: the method boxes first (neither ticked is
// MethodNotChosen); then every field the run uses is read before anything is computed, and of
// several rejected fields the first in design-file order is named (the fin count, item 38,
// comes after the method-2 table); then the engine display fields (no motor confirmed); then
// the arithmetic of the steps, in their order.

// The step of a run where its arithmetic failed, in the order the steps run.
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

// What is wrong, as the user is to be told it (FailureReason words it).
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

// Why a run ended without a result: the cause, the field to blame (Field) when one is, and for a
// fault of the arithmetic the step and the quantity (Step and Fault).
struct RunFailure {
    FailureCause Cause = FailureCause::Arithmetic;
    std::optional<DesignField> Field;
    AnalysisStep Step = AnalysisStep::Mass;
    ArithmeticFault Fault;

    // The message box the user sees: MethodNotChosen, or the one InputError for everything else.
    Failure Kind() const
    {
        return Cause == FailureCause::MethodNotChosen ? Failure::MethodNotChosen : Failure::InputError;
    }
    bool operator==(const RunFailure &) const = default;
};

// What a run reads for the mass and centre of gravity.
struct MassInputs {
    bool FromTable = false;  // method 2 ticked: the component table gives the mass and position
    MassAndCg Hung;          // method 1: mass without motor [kg] and the hang point [cm]
    std::array<float, ComponentCount> Masses{};    // method 2 [g], as typed
    std::array<float, ComponentCount> Positions{}; // method 2 [mm], as typed
};

// What the centre of pressure depends on [cm].
struct ShapeInputs {
    std::optional<TipShape> NoseShape;
    float NoseLength = 0;
    float BodyDiameter = 0;
    FinSet Fins;
};

// Everything a run reads from the design. The names are views of the design's own texts: the
// design read outlives its inputs (they are read, computed over and dropped in one call).
struct DesignInputs {
    std::string_view RocketName, DesignerName;
    MassInputs Mass;
    ShapeInputs Shape;
    float BodyLength = 0;       // [cm]
    float FinThickness = 0;     // [cm]
    float LugLength = 0;        // [mm], as typed
    float LugOuterDiameter = 0; // [mm], as typed
    float LugInnerDiameter = 0; // [mm], as typed
};

// The confirmed motor as the engine display fields show it.
struct MotorInputs {
    std::string Designation;  // the motor the figures belong to, named in the result
    float EngineMass = 0;     // [kg]
    float PropellantMass = 0; // [kg]
    float TotalImpulse = 0;   // [N·s]
    float ThrustDuration = 0; // [s]
};

struct RunInputs {
    DesignInputs Design;
    MotorInputs Motor;
};

// Reads a run's inputs in the blame order above: MethodNotChosen, NotANumber or TooLarge with
// the field, or NoEngine when an engine display field holds no number.
Result<RunInputs, RunFailure> ReadRunInputs(const RocketDesign &design, const EngineFigureTexts &engine);

// The two halves of ReadRunInputs, for a caller that reads the design once and tries it with
// several motors (the motor guide): the same failures in the same order.
Result<DesignInputs, RunFailure> ReadDesignInputs(const RocketDesign &design);
Result<MotorInputs, RunFailure> ReadMotorInputs(const EngineFigureTexts &engine);

// Partial readers for a window that shows what it can of an unfinished design: only the fields
// each needs, blamed in the same order and with the same failures as the whole reading.
Result<MassInputs, RunFailure> ReadMassInputs(const RocketDesign &design); // the method boxes first
Result<ShapeInputs, RunFailure> ReadShapeInputs(const RocketDesign &design);
// The fin count as the run reads it: rounded to a whole number, halves to the even neighbour.
Result<std::int32_t, RunFailure> ReadFinCount(const RocketDesign &design);
// A numeric field's number as typed (mm or g), before the run converts and stores it.
Result<double, RunFailure> ReadTypedNumber(const RocketDesign &design, DesignField field);

// The first steps on their own, failing as a run fails in them.
Result<MassAndCg, RunFailure> RunCentreOfGravity(const MassInputs &inputs);
Result<CentreOfPressureFigures, RunFailure> RunCentreOfPressure(const ShapeInputs &inputs);

// Every unrounded stored value of a run, as its steps gave them: kg, cm (m from the drag area on), s.
struct AnalysisDetails {
    MassAndCg Mass;
    MotorMasses Motor;
    CentreOfPressureFigures CentreOfPressure;
    float StabilityRatio = 0;
    float TotalLength = 0;
    DragFigures Drag;
    FlightFigures Flight;
};

// The details as they are listed, by name and in this order, wherever they are shown or checked.
using DetailValue = std::variant<float, std::int32_t>;
struct DetailField {
    std::string_view Name;
    DetailValue (*Of)(const AnalysisDetails &details);
};
std::span<const DetailField> DetailFields();

struct AnalysisRun {
    SimulationResult Result;
    AnalysisDetails Details;
};

// The computation steps over a run's inputs: mass and centre of gravity, centre of pressure and
// stability, drag, masses with the motor, flight, then the figures converted and rounded for
// display with the advice. Any division by zero, root or logarithm out of range or overflow is a
// failure; a division by zero is put down to a divisor field that reads as 0 when there is one.
Result<AnalysisRun, RunFailure> ComputeRun(const RunInputs &inputs);

// The whole run over a design and the engine figures as the engine display fields show them:
// ReadRunInputs, then ComputeRun.
Result<AnalysisRun, RunFailure> RunAnalysis(const RocketDesign &design, const EngineFigureTexts &engine);

// The same run with the flight's drag coefficient multiplied by dragFactor (the flight log's
// calibration). Only the flight sees the factor: the published drag coefficient and every figure
// before the flight stay the model's. A factor of exactly 1 is the plain run, bit for bit.
Result<AnalysisRun, RunFailure> RunAnalysis(const RocketDesign &design, const EngineFigureTexts &engine,
                                            double dragFactor);
Result<AnalysisRun, RunFailure> ComputeRun(const RunInputs &inputs, double dragFactor);

} // namespace altivane
