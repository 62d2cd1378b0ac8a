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

// Reads the numeric fields of a run and remembers whether any was rejected, so that a step can
// read all its fields and ask once.
class FieldReader
{
public:
    // Read as a double, converted by the factor, stored in single precision.
    float Scaled(std::string_view text, double factor)
    {
        const Result<double> number = NumericText(text);
        if (!number) {
            m_failed = true;
            return 0;
        }
        return m_math.Store(number.value() * factor);
    }

    // Read directly into single precision, in the unit typed.
    float Single(std::string_view text)
    {
        const Result<float> number = NumericTextSingle(text);
        if (!number) {
            m_failed = true;
            return 0;
        }
        return number.value();
    }

    // Read as a number and rounded to a whole one, halves to the even neighbour.
    std::int32_t Whole(std::string_view text)
    {
        const Result<double> number = NumericText(text);
        if (!number) {
            m_failed = true;
            return 0;
        }
        return m_math.Round(number.value());
    }

    bool Failed() const { return m_failed || m_math.Failed(); }

private:
    CheckedMath m_math;
    bool m_failed = false;
};

// The published figures: converted to display units, the advice composed from the unrounded
// stability, then the figures rounded to one decimal and stored again.
Result<SimulationResult> Publishable(const RocketDesign &design, const AnalysisDetails &details,
                                     float bodyDiameterMetres)
{
    CheckedMath math;
    SimulationResult result;
    result.RocketName = design.RocketName;
    result.DesignerName = design.DesignerName;
    result.EngineType = design.EngineType;

    result.BodyDiameter = math.Store(bodyDiameterMetres * 1000.0);
    result.TotalLength = math.Store(details.TotalLength * 10.0);
    const float averageMass = math.Store(details.AverageMass * 1000.0);
    const float cgPosition = math.Store(details.CgPosition * 10.0);
    const float cpPosition = math.Store(details.CpPosition * 10.0);
    if (math.Failed())
        return Failure::InputError;

    const Result<float> lengthRatio = LengthRatio(result.TotalLength, result.BodyDiameter);
    if (!lengthRatio)
        return lengthRatio.error();
    result.Advice = Advice(lengthRatio.value(), details.StabilityRatio);

    const auto rounded = [&math](float value) { return math.Store(RoundOneDecimal(value)); };
    result.DragCoefficient = rounded(details.DragCoefficient);
    result.CgPosition = rounded(cgPosition);
    result.CpPosition = rounded(cpPosition);
    result.StabilityRatio = rounded(details.StabilityRatio);
    result.BurnoutSpeed = rounded(details.BurnoutSpeed);
    result.AverageMass = rounded(averageMass);
    result.Altitude = details.Altitude;
    return math.Finish(result);
}

} // namespace

Failure FailureOf(RunStop stop)
{
    return stop == RunStop::MethodNotChosen ? Failure::MethodNotChosen : Failure::InputError;
}

Result<AnalysisRun> RunAnalysis(const RocketDesign &design, const EngineFigureTexts &engine)
{
    Result<AnalysisRun, RunStop> run = RunAnalysisExplained(design, engine);
    if (!run)
        return FailureOf(run.error());
    return std::move(run).value();
}

Result<AnalysisRun, RunStop> RunAnalysisExplained(const RocketDesign &design, const EngineFigureTexts &engine)
{
    if (!design.Method1Ticked && !design.Method2Ticked)
        return RunStop::MethodNotChosen;

    AnalysisDetails details{};
    FieldReader read;

    // Mass and centre of gravity. Method 2 comes second, so with both ticked its values stand.
    if (design.Method1Ticked) {
        details.BaseMass = read.Scaled(design.MassWithoutEngine, GramsToKilograms);
        // The hang point is the centre of gravity with the motor fitted, used as measured.
        details.CgPosition = read.Scaled(design.HangCgDistance, MillimetresToCentimetres);
    }
    if (design.Method2Ticked) {
        std::array<float, ComponentCount> masses{};
        std::array<float, ComponentCount> positions{};
        for (std::size_t i = 0; i < masses.size(); ++i) {
            masses[i] = read.Single(design.ComponentMass[i]);
            positions[i] = read.Single(design.ComponentCg[i]);
        }
        if (read.Failed())
            return RunStop::FieldRejected;
        const Result<MassAndCg> mass = ComponentMassAndCg(masses, positions);
        if (!mass)
            return RunStop::Mass;
        details.BaseMass = mass->BaseMass;
        details.CgPosition = mass->CgPosition;
    }

    // Shape.
    const float noseLength = read.Scaled(design.NoseLength, MillimetresToCentimetres);
    const float bodyLength = read.Scaled(design.BodyLength, MillimetresToCentimetres);
    const float bodyDiameter = read.Scaled(design.BodyDiameter, MillimetresToCentimetres);
    const float lugLength = read.Single(design.LugLength);
    const float lugOuterDiameter = read.Single(design.LugOuterDiameter);
    const float lugInnerDiameter = read.Single(design.LugInnerDiameter);
    FinSet fins;
    fins.Count = read.Whole(design.FinCount);
    fins.Position = read.Scaled(design.FinPosition, MillimetresToCentimetres);
    fins.MidChord = read.Scaled(design.FinMidChord, MillimetresToCentimetres);
    fins.RootChord = read.Scaled(design.FinRootChord, MillimetresToCentimetres);
    fins.TipChord = read.Scaled(design.FinTipChord, MillimetresToCentimetres);
    fins.Sweep = read.Scaled(design.FinSweep, MillimetresToCentimetres);
    fins.Span = read.Scaled(design.FinSpan, MillimetresToCentimetres);
    const float finThickness = read.Scaled(design.FinThickness, MillimetresToCentimetres);
    if (read.Failed())
        return RunStop::FieldRejected;

    // Centre of pressure, stability and total length.
    const Result<CentreOfPressureFigures> cp = CentreOfPressure(design.NoseShape, noseLength, bodyDiameter, fins);
    if (!cp)
        return RunStop::Shape;
    details.NoseCpFactor = cp->NoseCpFactor;
    details.InterferenceFactor = cp->InterferenceFactor;
    details.FinNormalForce = cp->FinNormalForce;
    details.FinCpPosition = cp->FinCpPosition;
    details.CpPosition = cp->CpPosition;
    const Result<float> stability = StabilityRatio(details.CpPosition, details.CgPosition, bodyDiameter);
    if (!stability)
        return RunStop::Shape;
    details.StabilityRatio = stability.value();
    const Result<float> totalLength = TotalLength(noseLength, bodyLength, fins);
    if (!totalLength)
        return RunStop::Shape;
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
    const Result<DragFigures> drag = DragCoefficient(dragInputs);
    if (!drag)
        return RunStop::Drag;
    details.ReynoldsNumber = drag->ReynoldsNumber;
    details.SkinFriction = drag->SkinFriction;
    details.BodyFrictionDrag = drag->BodyFrictionDrag;
    details.BodyLengthDrag = drag->BodyLengthDrag;
    details.FinAreaDrag = drag->FinAreaDrag;
    details.FinTipDrag = drag->FinTipDrag;
    details.LugDrag = drag->LugDrag;
    details.DragCoefficient = drag->DragCoefficient;

    // Masses with the motor, from the engine display fields; empty fields mean no motor confirmed.
    const float engineMass = read.Scaled(engine.EngineMass, GramsToKilograms);
    const float propellantMass = read.Scaled(engine.PropellantMass, GramsToKilograms);
    if (read.Failed())
        return RunStop::FieldRejected;
    const Result<MotorMasses> motorMasses = MassesWithMotor(details.BaseMass, engineMass, propellantMass);
    if (!motorMasses)
        return RunStop::Mass;
    details.AverageMass = motorMasses->AverageMass;
    details.BurnoutMass = motorMasses->BurnoutMass;

    // Flight.
    FlightInputs flightInputs;
    flightInputs.AverageMass = details.AverageMass;
    flightInputs.BurnoutMass = details.BurnoutMass;
    flightInputs.TotalImpulse = read.Single(engine.TotalImpulse);
    flightInputs.ThrustDuration = read.Single(engine.ThrustDuration);
    flightInputs.BodyDiameter = drag->BodyDiameterMetres;
    flightInputs.DragCoefficient = details.DragCoefficient;
    if (read.Failed())
        return RunStop::FieldRejected;
    const Result<FlightFigures> flight = Flight(flightInputs);
    if (!flight)
        return ThrustBelowWeight(flightInputs) ? RunStop::ThrustBelowWeight : RunStop::Flight;
    details.DragArea = flight->DragArea;
    details.BoostHeight = flight->BoostHeight;
    details.BurnoutSpeed = flight->BurnoutSpeed;
    details.CoastP = flight->CoastP;
    details.CoastHeight = flight->CoastHeight;
    details.Altitude = flight->Altitude;

    Result<SimulationResult> published = Publishable(design, details, drag->BodyDiameterMetres);
    if (!published)
        return RunStop::Display;
    return AnalysisRun{std::move(published).value(), details};
}

} // namespace altivane
