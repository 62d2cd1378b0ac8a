/*
 * Computes a vertical flight in closed form: a boost at constant average thrust and mass, then a
 * coast from the burnout speed, with the two heights summed and rounded to whole metres. All steps
 * share one CheckedMath, so the first fault, with the next quantity stored after it, becomes the
 * result, while later steps run on its zeros. ThrustBelowWeight reruns only the thrust and Q
 * steps.
 */
#include "analysis/flight.h"

#include "analysis/checkedmath.h"
#include "analysis/constants.h"

namespace altivane {

namespace {

constexpr double Pi = FormulaPi;

// F = (I / tb) / 9.8 [kgf].
float Thrust(CheckedMath &math, const FlightInputs &in)
{
    return math.Store(math.Div(math.Div(in.TotalImpulse, in.ThrustDuration), Gravity), Quantity::Thrust);
}

// Q = F / M̄ − 1, the thrust-to-weight ratio less one.
float ExcessThrust(CheckedMath &math, float thrust, double averageMass)
{
    return math.Store(math.Div(thrust, averageMass) - 1, Quantity::BoostQ);
}

} // namespace

Computed<FlightFigures> Flight(const FlightInputs &in)
{
    CheckedMath math;
    FlightFigures f;
    const double averageMass = in.AverageMass;
    const double duration = in.ThrustDuration;
    const double d = in.BodyDiameter;

    f.Thrust = Thrust(math, in);
    f.DragArea = math.Store(Pi * ((d * 0.5) * (d * 0.5)) * in.DragCoefficient, Quantity::DragArea);
    f.BoostP = math.Store(math.Div(averageMass, f.DragArea), Quantity::BoostP);
    f.BoostQ = ExcessThrust(math, f.Thrust, averageMass);

    // A negative Q, meaning thrust below weight, fails here as the root of a negative number and
    // is blamed on BoostQ.
    const double rootQ = math.Sqrt(f.BoostQ, Quantity::BoostQ);
    const double rootP = math.Sqrt(f.BoostP, Quantity::BoostP);
    f.BoostX = math.Store(math.Div(rootQ, rootP) * duration * SqrtHalfRhoG, Quantity::BoostX);
    const double ePlus = math.Exp(f.BoostX);
    const double eMinus = math.Exp(-double(f.BoostX));

    // An overflow in these unnamed stores is blamed on BoostHeight or BurnoutSpeed, the next named
    // stores.
    const float cosh = math.Store((ePlus + eMinus) / 2);
    f.BoostHeight = math.Store(double(f.BoostP) * OneOverHalfRho * math.Ln(cosh), Quantity::BoostHeight);
    const float tanh = math.Store(math.Div(ePlus - eMinus, eMinus + ePlus));
    f.BurnoutSpeed = math.Store(rootQ * (rootP * SqrtGOverHalfRho) * tanh, Quantity::BurnoutSpeed);

    f.CoastP = math.Store(math.Div(in.BurnoutMass, f.DragArea), Quantity::CoastP);
    const double speed = f.BurnoutSpeed;
    f.CoastHeight = math.Store(double(f.CoastP) * OneOverRho
                               * math.Ln(math.Div(speed * speed * HalfRhoOverG, f.CoastP) + 1),
                               Quantity::CoastHeight);
    f.Altitude = math.Round(double(f.CoastHeight) + f.BoostHeight, Quantity::Altitude);
    return math.Finish(f);
}

bool ThrustBelowWeight(const FlightInputs &in)
{
    CheckedMath math;
    const float excess = ExcessThrust(math, Thrust(math, in), in.AverageMass);
    // All three conditions must hold. An arithmetic fault, such as a zero burn time, or a
    // non-positive mass is a different failure even when Q is negative.
    return !math.Failed() && in.AverageMass > 0 && excess < 0;
}

} // namespace altivane
