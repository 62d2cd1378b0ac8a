/*
 * Turns a design and the engine display texts into either a computed run or a single RunFailure.
 * FieldReader reads every numeric field a run uses without stopping, and keeps only the rejection
 * of the lowest-numbered field. Outcome turns that rejection into the result once all reads are
 * done. ComputeInto then runs the steps in order, writing into the AnalysisRun that ComputeRun
 * returns, and stops at the first failure; arithmetic faults are mapped to a cause, and divisions
 * by zero to a field. Publish runs last: it converts the figures, composes the advice and rounds
 * what is displayed.
 */
#include "analysis/analysis.h"

#include "analysis/advice.h"
#include "analysis/checkedmath.h"
#include "design/numbers.h"
#include "design/numerictext.h"
#include "design/units.h"

#include <optional>
#include <string_view>
#include <utility>

namespace altivane {

namespace {

// Used for reading failures, so Step and Fault keep their defaults: no arithmetic has run yet.
RunFailure Rejected(DesignField field, FailureCause cause)
{
    return RunFailure{cause, field, {}, {}};
}

// Reads the numeric fields of a run and remembers which were rejected, so that all fields are
// read before the reader says why; the field named is the first in design-file order.
class FieldReader
{
public:
    // The reader holds only a reference, so the design must outlive it and every read made through
    // it.
    explicit FieldReader(const RocketDesign &design) : m_design(design) {}

    // Read as a double, converted by the factor, stored in single precision.
    float Scaled(DesignField field, double factor)
    {
        // The product is formed in double and only then narrowed. A typed number that fits a
        // double but overflows single precision after scaling is therefore TooLarge, not
        // NotANumber.
        const Result<double> number = NumericText(m_design.Text(field));
        if (!number)
            return Reject(field, FailureCause::NotANumber);
        const Result<float> stored = StoreSingle(number.value() * factor);
        if (!stored)
            return Reject(field, FailureCause::TooLarge);
        return stored.value();
    }

    // Read directly into single precision, in the unit typed.
    float Single(DesignField field)
    {
        const std::string &text = m_design.Text(field);
        const Result<float> number = NumericTextSingle(text);
        // When the single-precision reading fails, the double reading decides the cause. A valid
        // spelling whose value does not fit a float is TooLarge; anything else is NotANumber.
        if (!number)
            return Reject(field, NumericText(text) ? FailureCause::TooLarge : FailureCause::NotANumber);
        return number.value();
    }

    // Read as a number and rounded to a whole one, halves to the even neighbour.
    std::int32_t Whole(DesignField field)
    {
        const Result<double> number = NumericText(m_design.Text(field));
        if (!number)
            return Reject(field, FailureCause::NotANumber);
        // For example, 2.5 becomes 2 and 3.5 becomes 4. A number the rounding cannot turn into an
        // int32 is reported as TooLarge.
        const Result<std::int32_t> whole = RoundHalfEven(number.value());
        if (!whole)
            return Reject(field, FailureCause::TooLarge);
        return whole.value();
    }

    const std::optional<RunFailure> &Rejection() const { return m_rejected; }

private:
    // Keeps the rejection whose field has the smaller enum value, whatever order the reads happen
    // in; for the same field, the first cause stays. It returns 0 so that every reader can hand
    // back a value and reading can go on. Those zeros never reach a caller, because Outcome
    // returns the rejection instead.
    int Reject(DesignField field, FailureCause cause)
    {
        if (!m_rejected || int(field) < int(*m_rejected->Field))
            m_rejected = Rejected(field, cause);
        return 0;
    }

    const RocketDesign &m_design;
    std::optional<RunFailure> m_rejected;
};

// The value read, or the first rejection.
template <typename T>
Result<T, RunFailure> Outcome(const FieldReader &read, T value)
{
    // Any rejection wins over the value, which may be built partly from the placeholder zeros.
    if (read.Rejection())
        return *read.Rejection();
    return value;
}

MassInputs ReadMass(const RocketDesign &design, FieldReader &read)
{
    MassInputs mass;
    // Method 1's fields are read only when its box is ticked, so the blank fields of an unticked
    // method cause no rejection.
    mass.FromTable = design.Method2Ticked;
    if (design.Method1Ticked) {
        mass.Hung.BaseMass = read.Scaled(DesignField::MassWithoutEngine, GramsToKilograms);
        // The hang point is the centre of gravity with the motor fitted, used as measured.
        mass.Hung.CgPosition = read.Scaled(DesignField::HangCgDistance, MillimetresToCentimetres);
    }
    if (design.Method2Ticked) {
        // Every row's mass and position is read, even after a bad one, so that the reader can name
        // the lowest rejected field.
        for (int i = 0; i < ComponentCount; ++i) {
            mass.Masses[std::size_t(i)] = read.Single(ComponentMassField(i));
            mass.Positions[std::size_t(i)] = read.Single(ComponentCgField(i));
        }
    }
    return mass;
}

ShapeInputs ReadShape(const RocketDesign &design, FieldReader &read)
{
    ShapeInputs shape;
    // The nose shape is passed through unread and may be empty.
    shape.NoseShape = design.NoseShape;
    shape.NoseLength = read.Scaled(DesignField::NoseLength, MillimetresToCentimetres);
    shape.BodyDiameter = read.Scaled(DesignField::BodyDiameter, MillimetresToCentimetres);
    shape.Fins.Count = read.Whole(DesignField::FinCount);
    shape.Fins.Position = read.Scaled(DesignField::FinPosition, MillimetresToCentimetres);
    shape.Fins.MidChord = read.Scaled(DesignField::FinMidChord, MillimetresToCentimetres);
    shape.Fins.RootChord = read.Scaled(DesignField::FinRootChord, MillimetresToCentimetres);
    shape.Fins.TipChord = read.Scaled(DesignField::FinTipChord, MillimetresToCentimetres);
    shape.Fins.Sweep = read.Scaled(DesignField::FinSweep, MillimetresToCentimetres);
    shape.Fins.Span = read.Scaled(DesignField::FinSpan, MillimetresToCentimetres);
    return shape;
}

// Has no field. It is checked before any field is read, so it outranks every field rejection.
const RunFailure MethodNotChosen{FailureCause::MethodNotChosen, std::nullopt, {}, {}};

bool MethodChosen(const RocketDesign &design)
{
    return design.Method1Ticked || design.Method2Ticked;
}

// A step that failed. A division by zero is put down to the first of the step's divisor fields
// that reads as 0, when there is one; otherwise the step and its quantity are the reason.
RunFailure StepFailed(AnalysisStep step, ArithmeticFault fault,
                      std::initializer_list<std::pair<DesignField, float>> divisorFields = {})
{
    // The listed fields are checked in the order given, and the first one equal to 0 is blamed.
    // For example, in the drag step a body diameter of 3.5 and a root chord of 0 blames
    // FinRootChord. Any other fault, or no zero in the list, gives Arithmetic with no field.
    if (fault.Fault == MathFault::DivisionByZero) {
        for (const auto &[field, value] : divisorFields) {
            if (value == 0)
                return {FailureCause::ZeroDivisor, field, step, fault};
        }
    }
    return {FailureCause::Arithmetic, std::nullopt, step, fault};
}

// The published figures, into result: converted to display units, the advice composed from the
// unrounded stability, then the figures rounded to one decimal and stored again. Nothing when all
// went well.
std::optional<ArithmeticFault> Publish(const DesignInputs &design, const std::string &engineType,
                                       const AnalysisDetails &details, SimulationResult &result)
{
    // The stores are checked as a group after each block rather than one by one; FirstFault
    // reports the fault recorded first.
    CheckedMath math;
    result.RocketName = design.RocketName;
    result.DesignerName = design.DesignerName;
    result.EngineType = engineType;

    result.BodyDiameter = math.Store(details.Drag.BodyDiameterMetres * MetresToMillimetres);
    result.TotalLength = math.Store(details.TotalLength * CentimetresToMillimetres);
    const float averageMass = math.Store(details.Motor.AverageMass * KilogramsToGrams);
    const float cgPosition = math.Store(details.Mass.CgPosition * CentimetresToMillimetres);
    const float cpPosition =
        math.Store(details.CentreOfPressure.CpPosition * CentimetresToMillimetres, Quantity::DisplayFigures);
    if (math.Failed())
        return math.FirstFault();

    // Computed from the millimetre figures just published; they share one conversion factor, so
    // the ratio is the same as in centimetres.
    const Computed<float> lengthRatio = LengthRatio(result.TotalLength, result.BodyDiameter);
    if (!lengthRatio)
        return lengthRatio.error();
    // The advice uses the unrounded stability. A ratio of 0.46 displays as 0.5, yet the advice
    // still speaks of the Overlapping band.
    result.Advice = Advice(lengthRatio.value(), details.StabilityRatio);

    // Each value is rounded and then stored with DisplayFigures as its quantity, so a fault here
    // names the display figures.
    const auto rounded = [&math](float value) { return math.Store(RoundOneDecimal(value), Quantity::DisplayFigures); };
    result.DragCoefficient = rounded(details.Drag.DragCoefficient);
    result.CgPosition = rounded(cgPosition);
    result.CpPosition = rounded(cpPosition);
    result.StabilityRatio = rounded(details.StabilityRatio);
    result.BurnoutSpeed = rounded(details.Flight.BurnoutSpeed);
    result.AverageMass = rounded(averageMass);
    // The altitude is copied as the flight gave it, without rounding or a store here.
    result.Altitude = details.Flight.Altitude;
    if (math.Failed())
        return math.FirstFault();
    return std::nullopt;
}

} // namespace

Result<MassInputs, RunFailure> ReadMassInputs(const RocketDesign &design)
{
    // The method check comes first, as in the whole reading, so a partial window reports the same
    // failure a run would.
    if (!MethodChosen(design))
        return MethodNotChosen;
    FieldReader read(design);
    const MassInputs mass = ReadMass(design, read);
    return Outcome(read, mass);
}

Result<ShapeInputs, RunFailure> ReadShapeInputs(const RocketDesign &design)
{
    FieldReader read(design);
    const ShapeInputs shape = ReadShape(design, read);
    return Outcome(read, shape);
}

Result<std::int32_t, RunFailure> ReadFinCount(const RocketDesign &design)
{
    FieldReader read(design);
    // Same rounding and the same failures as the fin count read inside a full run.
    const std::int32_t count = read.Whole(DesignField::FinCount);
    return Outcome(read, count);
}

Result<double, RunFailure> ReadTypedNumber(const RocketDesign &design, DesignField field)
{
    // No conversion and no store, so NotANumber is the only possible failure. A number too large
    // for single precision is returned as it is.
    const Result<double> number = NumericText(design.Text(field));
    if (!number)
        return Rejected(field, FailureCause::NotANumber);
    return number.value();
}

Result<DesignInputs, RunFailure> ReadDesignInputs(const RocketDesign &design)
{
    if (!MethodChosen(design))
        return MethodNotChosen;
    // Even when a field is rejected, the struct is still built from the zeros the reader returned;
    // Outcome then discards it.
    FieldReader read(design);
    // Built in place, each part read straight into its member (braced members are read in order).
    const DesignInputs inputs{
        .RocketName = design.RocketName,
        .DesignerName = design.DesignerName,
        .Mass = ReadMass(design, read),
        .Shape = ReadShape(design, read),
        .BodyLength = read.Scaled(DesignField::BodyLength, MillimetresToCentimetres),
        .FinThickness = read.Scaled(DesignField::FinThickness, MillimetresToCentimetres),
        .LugLength = read.Single(DesignField::LugLength),
        .LugOuterDiameter = read.Single(DesignField::LugOuterDiameter),
        .LugInnerDiameter = read.Single(DesignField::LugInnerDiameter),
    };
    // The rejection named is the lowest field across mass, shape and the remaining fields
    // together.
    return Outcome(read, inputs);
}

Result<MotorInputs, RunFailure> ReadMotorInputs(const EngineFigureTexts &engine)
{
    // The fields are read as a design's are; an empty or rejected one means no motor was confirmed.
    bool rejected = false;
    // An empty text fails NumericText and is treated as InputError. The reading still returns 0 so
    // that the remaining fields are read.
    const auto scaled = [&rejected](const std::string &text, double factor) {
        const Result<double> number = NumericText(text);
        const Result<float> stored = number ? StoreSingle(number.value() * factor) : Result<float>(Failure::InputError);
        rejected = rejected || !stored;
        return stored ? stored.value() : 0.0f;
    };
    const auto single = [&rejected](const std::string &text) {
        const Result<float> number = NumericTextSingle(text);
        rejected = rejected || !number;
        return number ? number.value() : 0.0f;
    };
    MotorInputs motor;
    motor.Designation = engine.Designation;
    motor.EngineMass = scaled(engine.EngineMass, GramsToKilograms);
    motor.PropellantMass = scaled(engine.PropellantMass, GramsToKilograms);
    motor.TotalImpulse = single(engine.TotalImpulse);
    motor.ThrustDuration = single(engine.ThrustDuration);
    // All four fields are read before this check, and any one rejected gives the same NoEngine
    // with no field.
    if (rejected)
        return RunFailure{FailureCause::NoEngine, std::nullopt, {}, {}};
    return motor;
}

Result<RunInputs, RunFailure> ReadRunInputs(const RocketDesign &design, const EngineFigureTexts &engine)
{
    // The design is read before the engine, so any field rejection outranks a missing motor.
    Result<DesignInputs, RunFailure> designInputs = ReadDesignInputs(design);
    if (!designInputs)
        return designInputs.error();
    Result<MotorInputs, RunFailure> motor = ReadMotorInputs(engine);
    if (!motor)
        return motor.error();
    return RunInputs{std::move(designInputs).value(), std::move(motor).value()};
}

Result<MassAndCg, RunFailure> RunCentreOfGravity(const MassInputs &inputs)
{
    // Method 2 comes second, so with both ticked its values stand.
    if (!inputs.FromTable)
        return inputs.Hung;
    const Computed<MassAndCg> mass = ComponentMassAndCg(inputs.Masses, inputs.Positions);
    if (mass)
        return mass.value();
    // Division by zero here means the table's masses add up to 0, so the first mass field is
    // blamed.
    if (mass.error().Fault == MathFault::DivisionByZero)
        return RunFailure{FailureCause::NoMassInTable, ComponentMassField(0), AnalysisStep::Mass, mass.error()};
    return StepFailed(AnalysisStep::Mass, mass.error());
}

Result<CentreOfPressureFigures, RunFailure> RunCentreOfPressure(const ShapeInputs &inputs)
{
    const Computed<CentreOfPressureFigures> cp =
        CentreOfPressure(inputs.NoseShape, inputs.NoseLength, inputs.BodyDiameter, inputs.Fins);
    // A division by zero is blamed on BodyDiameter only when the diameter read is 0; otherwise the
    // failure is Arithmetic.
    if (!cp)
        return StepFailed(AnalysisStep::CentreOfPressure, cp.error(), {{DesignField::BodyDiameter, inputs.BodyDiameter}});
    return cp.value();
}

std::span<const DetailField> DetailFields()
{
    using D = const AnalysisDetails &;
    // A static table of names and captureless lambdas turned into function pointers. The span
    // stays valid for the whole program, and its order is the listing order.
    static constexpr DetailField fields[] = {
        {"BaseMass", [](D d) -> DetailValue { return d.Mass.BaseMass; }},
        {"CgPosition", [](D d) -> DetailValue { return d.Mass.CgPosition; }},
        {"AverageMass", [](D d) -> DetailValue { return d.Motor.AverageMass; }},
        {"BurnoutMass", [](D d) -> DetailValue { return d.Motor.BurnoutMass; }},
        {"NoseCpFactor", [](D d) -> DetailValue { return d.CentreOfPressure.NoseCpFactor; }},
        {"InterferenceFactor", [](D d) -> DetailValue { return d.CentreOfPressure.InterferenceFactor; }},
        {"FinNormalForce", [](D d) -> DetailValue { return d.CentreOfPressure.FinNormalForce; }},
        {"FinCpPosition", [](D d) -> DetailValue { return d.CentreOfPressure.FinCpPosition; }},
        {"CpPosition", [](D d) -> DetailValue { return d.CentreOfPressure.CpPosition; }},
        {"StabilityRatio", [](D d) -> DetailValue { return d.StabilityRatio; }},
        {"TotalLength", [](D d) -> DetailValue { return d.TotalLength; }},
        {"ReynoldsNumber", [](D d) -> DetailValue { return d.Drag.ReynoldsNumber; }},
        {"SkinFriction", [](D d) -> DetailValue { return d.Drag.SkinFriction; }},
        {"BodyFrictionDrag", [](D d) -> DetailValue { return d.Drag.BodyFrictionDrag; }},
        {"BodyLengthDrag", [](D d) -> DetailValue { return d.Drag.BodyLengthDrag; }},
        {"FinAreaDrag", [](D d) -> DetailValue { return d.Drag.FinAreaDrag; }},
        {"FinTipDrag", [](D d) -> DetailValue { return d.Drag.FinTipDrag; }},
        {"LugDrag", [](D d) -> DetailValue { return d.Drag.LugDrag; }},
        {"DragCoefficient", [](D d) -> DetailValue { return d.Drag.DragCoefficient; }},
        {"DragArea", [](D d) -> DetailValue { return d.Flight.DragArea; }},
        {"BoostHeight", [](D d) -> DetailValue { return d.Flight.BoostHeight; }},
        {"BurnoutSpeed", [](D d) -> DetailValue { return d.Flight.BurnoutSpeed; }},
        {"CoastP", [](D d) -> DetailValue { return d.Flight.CoastP; }},
        {"CoastHeight", [](D d) -> DetailValue { return d.Flight.CoastHeight; }},
        {"Altitude", [](D d) -> DetailValue { return d.Flight.Altitude; }},
    };
    return fields;
}

Result<AnalysisRun, RunFailure> ComputeRun(const RunInputs &inputs)
{
    // A factor of exactly 1 takes the path with no scaling in ComputeInto.
    return ComputeRun(inputs, 1.0);
}

namespace {

// The steps of ComputeRun, filling run where it will be returned (a run is a few hundred bytes:
// copied from step to step it cost as much as a step). Nothing when all went well.
std::optional<RunFailure> ComputeInto(const RunInputs &inputs, double dragFactor, AnalysisRun &run)
{
    const DesignInputs &design = inputs.Design;
    const MotorInputs &motor = inputs.Motor;
    const FinSet &fins = design.Shape.Fins;
    const float bodyDiameter = design.Shape.BodyDiameter;
    // Details are filled step by step. On failure the partly filled run is replaced by the failure
    // in ComputeRun.
    AnalysisDetails &details = run.Details;

    const Result<MassAndCg, RunFailure> mass = RunCentreOfGravity(design.Mass);
    if (!mass)
        return mass.error();
    details.Mass = mass.value();

    // Centre of pressure, stability and total length.
    const Result<CentreOfPressureFigures, RunFailure> cp = RunCentreOfPressure(design.Shape);
    if (!cp)
        return cp.error();
    details.CentreOfPressure = cp.value();
    // Needs the centre of pressure and the centre of gravity from the two steps above, both in cm;
    // a zero body diameter is blamed when it divides by zero.
    const Computed<float> stability = StabilityRatio(details.CentreOfPressure.CpPosition, details.Mass.CgPosition, bodyDiameter);
    if (!stability)
        return StepFailed(AnalysisStep::Stability, stability.error(), {{DesignField::BodyDiameter, bodyDiameter}});
    details.StabilityRatio = stability.value();
    // No divisor fields are passed, so any fault here is Arithmetic with no field.
    const Computed<float> totalLength = TotalLength(design.Shape.NoseLength, design.BodyLength, fins);
    if (!totalLength)
        return StepFailed(AnalysisStep::TotalLength, totalLength.error());
    details.TotalLength = totalLength.value();

    // Drag.
    DragInputs dragInputs;
    dragInputs.TotalLength = details.TotalLength;
    dragInputs.BodyLength = design.BodyLength;
    dragInputs.BodyDiameter = bodyDiameter;
    dragInputs.FinCount = fins.Count;
    dragInputs.FinMidChord = fins.MidChord;
    dragInputs.FinSpan = fins.Span;
    dragInputs.FinRootChord = fins.RootChord;
    dragInputs.FinTipChord = fins.TipChord;
    dragInputs.FinThickness = design.FinThickness;
    dragInputs.LugLength = design.LugLength;
    dragInputs.LugOuterDiameter = design.LugOuterDiameter;
    dragInputs.LugInnerDiameter = design.LugInnerDiameter;
    // Four candidate divisors are listed in blame order; the first one that reads 0 is named.
    const Computed<DragFigures> drag = DragCoefficient(dragInputs);
    if (!drag)
        return StepFailed(AnalysisStep::Drag, drag.error(),
                          {{DesignField::BodyDiameter, bodyDiameter}, {DesignField::FinRootChord, fins.RootChord},
                           {DesignField::LugOuterDiameter, design.LugOuterDiameter},
                           {DesignField::LugLength, design.LugLength}});
    details.Drag = drag.value();

    // Masses with the motor.
    const Computed<MotorMasses> motorMasses = MassesWithMotor(details.Mass.BaseMass, motor.EngineMass, motor.PropellantMass);
    if (!motorMasses)
        return StepFailed(AnalysisStep::MotorMasses, motorMasses.error());
    details.Motor = motorMasses.value();

    // Flight.
    FlightInputs flightInputs;
    flightInputs.TotalImpulse = motor.TotalImpulse;
    flightInputs.ThrustDuration = motor.ThrustDuration;
    flightInputs.AverageMass = details.Motor.AverageMass;
    flightInputs.BurnoutMass = details.Motor.BurnoutMass;
    flightInputs.BodyDiameter = details.Drag.BodyDiameterMetres;
    flightInputs.DragCoefficient = details.Drag.DragCoefficient;
    // Only the flight's input is scaled; details.Drag keeps the model's value, so the published
    // coefficient is unchanged. With a coefficient of 0.5 and a factor of 1.2, the flight gets 0.6
    // and the result shows 0.5. Skipping the multiply at exactly 1 keeps the plain run bit for
    // bit.
    if (dragFactor != 1.0) {
        const Result<float> scaled = StoreSingle(details.Drag.DragCoefficient * dragFactor);
        if (!scaled)
            return StepFailed(AnalysisStep::Flight, ArithmeticFault{MathFault::TooLargeForSingle, Quantity::DragCoefficient});
        flightInputs.DragCoefficient = scaled.value();
    }
    const Computed<FlightFigures> flight = Flight(flightInputs);
    if (!flight) {
        // The flight's roots and logarithms fail for several reasons; the user hears the one that
        // stands behind them: no mass, a negative drag, or too little thrust.
        if (!(details.Motor.AverageMass > 0))
            return RunFailure{FailureCause::NoPositiveMass, std::nullopt, AnalysisStep::Flight,
                              flight.error()};
        // The checks run in order, and the mass test above also catches a NaN mass, since NaN > 0
        // is false. A negative drag is put down to the fin count only when that count is negative.
        if (details.Drag.DragCoefficient < 0)
            return RunFailure{FailureCause::NegativeDrag,
                              fins.Count < 0 ? std::optional(DesignField::FinCount) : std::nullopt,
                              AnalysisStep::Flight, flight.error()};
        // Judged on the same inputs the flight received, including any scaled drag coefficient.
        if (ThrustBelowWeight(flightInputs))
            return RunFailure{FailureCause::ThrustBelowWeight, std::nullopt, AnalysisStep::Flight, flight.error()};
        return StepFailed(AnalysisStep::Flight, flight.error());
    }
    details.Flight = flight.value();

    // The figures are those of the motor last confirmed, so the result names that motor, whatever
    // the drop-down shows now.
    if (const std::optional<ArithmeticFault> fault = Publish(design, motor.Designation, details, run.Result))
        return StepFailed(AnalysisStep::Display, *fault);
    // Reached only when every step and Publish succeeded.
    return std::nullopt;
}

} // namespace

Result<AnalysisRun, RunFailure> ComputeRun(const RunInputs &inputs, double dragFactor)
{
    // One object returned on every path, so that it is made in the caller's place.
    Result<AnalysisRun, RunFailure> outcome(std::in_place);
    // Built in place holding an AnalysisRun that the steps write into directly; a failure replaces
    // it in the same object.
    if (const std::optional<RunFailure> failure = ComputeInto(inputs, dragFactor, outcome.value()))
        outcome = *failure;
    return outcome;
}

Result<AnalysisRun, RunFailure> RunAnalysis(const RocketDesign &design, const EngineFigureTexts &engine)
{
    return RunAnalysis(design, engine, 1.0);
}

Result<AnalysisRun, RunFailure> RunAnalysis(const RocketDesign &design, const EngineFigureTexts &engine,
                                            double dragFactor)
{
    // Reading fully precedes computing, so input failures always outrank arithmetic ones.
    const Result<RunInputs, RunFailure> inputs = ReadRunInputs(design, engine);
    if (!inputs)
        return inputs.error();
    return ComputeRun(inputs.value(), dragFactor);
}

} // namespace altivane
