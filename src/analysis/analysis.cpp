#include "analysis/analysis.h"

#include "analysis/advice.h"
#include "analysis/checkedmath.h"
#include "analysis/drag.h"
#include "analysis/flight.h"
#include "analysis/mass.h"
#include "analysis/stability.h"
#include "design/numbers.h"
#include "design/numerictext.h"

#include <string_view>

namespace altivane {

namespace {

constexpr double MillimetresToCentimetres = 0.1;
constexpr double GramsToKilograms = 0.001;

// Reads the numeric fields of a run and remembers which were rejected, so that a run can read
// all its fields and ask once; the field named is the first in design-file order.
class FieldReader
{
public:
    explicit FieldReader(const RocketDesign &design) : m_design(design) {}

    // Read as a double, converted by the factor, stored in single precision.
    float Scaled(DesignField field, double factor)
    {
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
        const Result<std::int32_t> whole = RoundHalfEven(number.value());
        if (!whole)
            return Reject(field, FailureCause::TooLarge);
        return whole.value();
    }

    // An engine display field, read as a field is; any rejected one means no motor was confirmed.
    float Engine(const std::string &text, double factor)
    {
        const Result<double> number = NumericText(text);
        const Result<float> stored = number ? StoreSingle(number.value() * factor) : Result<float>(Failure::InputError);
        if (!stored) {
            m_engineRejected = true;
            return 0;
        }
        return stored.value();
    }
    float EngineSingle(const std::string &text)
    {
        const Result<float> number = NumericTextSingle(text);
        if (!number) {
            m_engineRejected = true;
            return 0;
        }
        return number.value();
    }

    std::optional<RunFailure> Rejection() const
    {
        if (m_rejected)
            return m_rejected;
        if (m_engineRejected)
            return RunFailure{Failure::InputError, FailureCause::NoEngine, std::nullopt, {}, {}};
        return std::nullopt;
    }

private:
    int Reject(DesignField field, FailureCause cause)
    {
        if (!m_rejected || int(field) < int(*m_rejected->Field))
            m_rejected = RunFailure{Failure::InputError, cause, field, {}, {}};
        return 0;
    }

    const RocketDesign &m_design;
    std::optional<RunFailure> m_rejected;
    bool m_engineRejected = false;
};

// A step that failed. A division by zero is put down to the first of the step's divisor fields
// that reads as 0, when there is one; otherwise the step and its quantity are the reason.
RunFailure StepFailed(AnalysisStep step, ArithmeticFault fault,
                      std::initializer_list<std::pair<DesignField, float>> divisorFields = {})
{
    if (fault.Fault == MathFault::DivisionByZero) {
        for (const auto &[field, value] : divisorFields) {
            if (value == 0)
                return {Failure::InputError, FailureCause::ZeroDivisor, field, step, fault};
        }
    }
    return {Failure::InputError, FailureCause::Arithmetic, std::nullopt, step, fault};
}

// The published figures: converted to display units, the advice composed from the unrounded
// stability, then the figures rounded to one decimal and stored again.
Computed<SimulationResult> Publishable(const RocketDesign &design, const std::string &engineType,
                                       const AnalysisDetails &details, float bodyDiameterMetres)
{
    CheckedMath math;
    SimulationResult result;
    result.RocketName = design.RocketName;
    result.DesignerName = design.DesignerName;
    result.EngineType = engineType;

    result.BodyDiameter = math.Store(bodyDiameterMetres * 1000.0);
    result.TotalLength = math.Store(details.TotalLength * 10.0);
    const float averageMass = math.Store(details.AverageMass * 1000.0);
    const float cgPosition = math.Store(details.CgPosition * 10.0);
    const float cpPosition = math.Store(details.CpPosition * 10.0, Quantity::DisplayFigures);
    if (math.Failed())
        return math.FirstFault();

    const Computed<float> lengthRatio = LengthRatio(result.TotalLength, result.BodyDiameter);
    if (!lengthRatio)
        return lengthRatio.error();
    result.Advice = Advice(lengthRatio.value(), details.StabilityRatio);

    const auto rounded = [&math](float value) { return math.Store(RoundOneDecimal(value), Quantity::DisplayFigures); };
    result.DragCoefficient = rounded(details.DragCoefficient);
    result.CgPosition = rounded(cgPosition);
    result.CpPosition = rounded(cpPosition);
    result.StabilityRatio = rounded(details.StabilityRatio);
    result.BurnoutSpeed = rounded(details.BurnoutSpeed);
    result.AverageMass = rounded(averageMass);
    result.Altitude = details.Altitude;
    return math.Finish(result);
}

// The part of the run a failure stopped in.
RunStop StopOf(const RunFailure &failure)
{
    switch (failure.Cause) {
    case FailureCause::MethodNotChosen: return RunStop::MethodNotChosen;
    case FailureCause::NotANumber:
    case FailureCause::TooLarge:
    case FailureCause::NoEngine: return RunStop::FieldRejected;
    case FailureCause::ThrustBelowWeight: return RunStop::ThrustBelowWeight;
    case FailureCause::NoPositiveMass:
    case FailureCause::NegativeDrag:
    case FailureCause::ZeroDivisor:
    case FailureCause::NoMassInTable:
    case FailureCause::Arithmetic: break;
    }
    switch (failure.Step) {
    case AnalysisStep::Mass:
    case AnalysisStep::MotorMasses: return RunStop::Mass;
    case AnalysisStep::CentreOfPressure:
    case AnalysisStep::Stability:
    case AnalysisStep::TotalLength: return RunStop::Shape;
    case AnalysisStep::Drag: return RunStop::Drag;
    case AnalysisStep::Flight: return RunStop::Flight;
    case AnalysisStep::Display: return RunStop::Display;
    }
    return RunStop::Flight;
}

} // namespace

Failure FailureOf(RunStop stop)
{
    return stop == RunStop::MethodNotChosen ? Failure::MethodNotChosen : Failure::InputError;
}

Result<AnalysisRun, RunStop> RunAnalysisExplained(const RocketDesign &design, const EngineFigureTexts &engine)
{
    Result<AnalysisRun, RunFailure> run = RunAnalysis(design, engine);
    if (!run)
        return StopOf(run.error());
    return std::move(run).value();
}

Result<AnalysisRun, RunFailure> RunAnalysis(const RocketDesign &design, const EngineFigureTexts &engine)
{
    if (!design.Method1Ticked && !design.Method2Ticked)
        return RunFailure{Failure::MethodNotChosen, FailureCause::MethodNotChosen, std::nullopt, {}, {}};

    // Every field the run uses is read before anything is computed, so that the reason names
    // the first bad field, whatever the order of the computation.
    AnalysisDetails details{};
    FieldReader read(design);
    if (design.Method1Ticked) {
        details.BaseMass = read.Scaled(DesignField::MassWithoutEngine, GramsToKilograms);
        // The hang point is the centre of gravity with the motor fitted, used as measured.
        details.CgPosition = read.Scaled(DesignField::HangCgDistance, MillimetresToCentimetres);
    }
    std::array<float, ComponentCount> masses{};
    std::array<float, ComponentCount> positions{};
    if (design.Method2Ticked) {
        for (int i = 0; i < ComponentCount; ++i) {
            masses[std::size_t(i)] = read.Single(ComponentMassField(i));
            positions[std::size_t(i)] = read.Single(ComponentCgField(i));
        }
    }
    const float noseLength = read.Scaled(DesignField::NoseLength, MillimetresToCentimetres);
    const float bodyLength = read.Scaled(DesignField::BodyLength, MillimetresToCentimetres);
    const float bodyDiameter = read.Scaled(DesignField::BodyDiameter, MillimetresToCentimetres);
    const float lugLength = read.Single(DesignField::LugLength);
    const float lugOuterDiameter = read.Single(DesignField::LugOuterDiameter);
    const float lugInnerDiameter = read.Single(DesignField::LugInnerDiameter);
    FinSet fins;
    fins.Count = read.Whole(DesignField::FinCount);
    fins.Position = read.Scaled(DesignField::FinPosition, MillimetresToCentimetres);
    fins.MidChord = read.Scaled(DesignField::FinMidChord, MillimetresToCentimetres);
    fins.RootChord = read.Scaled(DesignField::FinRootChord, MillimetresToCentimetres);
    fins.TipChord = read.Scaled(DesignField::FinTipChord, MillimetresToCentimetres);
    fins.Sweep = read.Scaled(DesignField::FinSweep, MillimetresToCentimetres);
    fins.Span = read.Scaled(DesignField::FinSpan, MillimetresToCentimetres);
    const float finThickness = read.Scaled(DesignField::FinThickness, MillimetresToCentimetres);
    // The motor's figures, from the engine display fields; empty fields mean no motor confirmed.
    const float engineMass = read.Engine(engine.EngineMass, GramsToKilograms);
    const float propellantMass = read.Engine(engine.PropellantMass, GramsToKilograms);
    FlightInputs flightInputs;
    flightInputs.TotalImpulse = read.EngineSingle(engine.TotalImpulse);
    flightInputs.ThrustDuration = read.EngineSingle(engine.ThrustDuration);
    if (const std::optional<RunFailure> rejected = read.Rejection())
        return *rejected;

    // Mass and centre of gravity. Method 2 comes second, so with both ticked its values stand.
    if (design.Method2Ticked) {
        const Computed<MassAndCg> mass = ComponentMassAndCg(masses, positions);
        if (!mass) {
            if (mass.error().Fault == MathFault::DivisionByZero)
                return RunFailure{Failure::InputError, FailureCause::NoMassInTable, ComponentMassField(0),
                                  AnalysisStep::Mass, mass.error()};
            return StepFailed(AnalysisStep::Mass, mass.error());
        }
        details.BaseMass = mass->BaseMass;
        details.CgPosition = mass->CgPosition;
    }

    // Centre of pressure, stability and total length.
    const Computed<CentreOfPressureFigures> cp = CentreOfPressure(design.NoseShape, noseLength, bodyDiameter, fins);
    if (!cp)
        return StepFailed(AnalysisStep::CentreOfPressure, cp.error(), {{DesignField::BodyDiameter, bodyDiameter}});
    details.NoseCpFactor = cp->NoseCpFactor;
    details.InterferenceFactor = cp->InterferenceFactor;
    details.FinNormalForce = cp->FinNormalForce;
    details.FinCpPosition = cp->FinCpPosition;
    details.CpPosition = cp->CpPosition;
    const Computed<float> stability = StabilityRatio(details.CpPosition, details.CgPosition, bodyDiameter);
    if (!stability)
        return StepFailed(AnalysisStep::Stability, stability.error(), {{DesignField::BodyDiameter, bodyDiameter}});
    details.StabilityRatio = stability.value();
    const Computed<float> totalLength = TotalLength(noseLength, bodyLength, fins);
    if (!totalLength)
        return StepFailed(AnalysisStep::TotalLength, totalLength.error());
    details.TotalLength = totalLength.value();

    // Drag.
    DragInputs dragInputs;
    dragInputs.TotalLength = details.TotalLength;
    dragInputs.BodyLength = bodyLength;
    dragInputs.BodyDiameter = bodyDiameter;
    dragInputs.FinCount = fins.Count;
    dragInputs.FinMidChord = fins.MidChord;
    dragInputs.FinSpan = fins.Span;
    dragInputs.FinRootChord = fins.RootChord;
    dragInputs.FinTipChord = fins.TipChord;
    dragInputs.FinThickness = finThickness;
    dragInputs.LugLength = lugLength;
    dragInputs.LugOuterDiameter = lugOuterDiameter;
    dragInputs.LugInnerDiameter = lugInnerDiameter;
    const Computed<DragFigures> drag = DragCoefficient(dragInputs);
    if (!drag)
        return StepFailed(AnalysisStep::Drag, drag.error(),
                          {{DesignField::BodyDiameter, bodyDiameter}, {DesignField::FinRootChord, fins.RootChord},
                           {DesignField::LugOuterDiameter, lugOuterDiameter}, {DesignField::LugLength, lugLength}});
    details.ReynoldsNumber = drag->ReynoldsNumber;
    details.SkinFriction = drag->SkinFriction;
    details.BodyFrictionDrag = drag->BodyFrictionDrag;
    details.BodyLengthDrag = drag->BodyLengthDrag;
    details.FinAreaDrag = drag->FinAreaDrag;
    details.FinTipDrag = drag->FinTipDrag;
    details.LugDrag = drag->LugDrag;
    details.DragCoefficient = drag->DragCoefficient;

    // Masses with the motor.
    const Computed<MotorMasses> motorMasses = MassesWithMotor(details.BaseMass, engineMass, propellantMass);
    if (!motorMasses)
        return StepFailed(AnalysisStep::MotorMasses, motorMasses.error());
    details.AverageMass = motorMasses->AverageMass;
    details.BurnoutMass = motorMasses->BurnoutMass;

    // Flight.
    flightInputs.AverageMass = details.AverageMass;
    flightInputs.BurnoutMass = details.BurnoutMass;
    flightInputs.BodyDiameter = drag->BodyDiameterMetres;
    flightInputs.DragCoefficient = details.DragCoefficient;
    const Computed<FlightFigures> flight = Flight(flightInputs);
    if (!flight) {
        // The flight's roots and logarithms fail for several reasons; the user hears the one that
        // stands behind them: no mass, a negative drag, or too little thrust.
        if (!(details.AverageMass > 0))
            return RunFailure{Failure::InputError, FailureCause::NoPositiveMass, std::nullopt, AnalysisStep::Flight,
                              flight.error()};
        if (details.DragCoefficient < 0)
            return RunFailure{Failure::InputError, FailureCause::NegativeDrag,
                              fins.Count < 0 ? std::optional(DesignField::FinCount) : std::nullopt,
                              AnalysisStep::Flight, flight.error()};
        if (ThrustBelowWeight(flightInputs))
            return RunFailure{Failure::InputError, FailureCause::ThrustBelowWeight, std::nullopt, AnalysisStep::Flight,
                              flight.error()};
        return StepFailed(AnalysisStep::Flight, flight.error());
    }
    details.DragArea = flight->DragArea;
    details.BoostHeight = flight->BoostHeight;
    details.BurnoutSpeed = flight->BurnoutSpeed;
    details.CoastP = flight->CoastP;
    details.CoastHeight = flight->CoastHeight;
    details.Altitude = flight->Altitude;
    details.BoostX = flight->BoostX;

    // The figures are those of the motor last confirmed, so the result names that motor, whatever
    // the drop-down shows now.
    Computed<SimulationResult> published = Publishable(design, engine.Designation, details, drag->BodyDiameterMetres);
    if (!published)
        return StepFailed(AnalysisStep::Display, published.error());
    return AnalysisRun{std::move(published).value(), details};
}

} // namespace altivane
