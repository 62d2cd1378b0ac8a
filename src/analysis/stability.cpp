/*
 * Derives the rocket's aerodynamic figures from its nose and fin set. CentreOfPressure first finds
 * the nose factor and the fin-body interference factor, then the fin set's normal-force slope and
 * its centre of pressure, and finally the weighted mean of the nose and fin centres.
 * StabilityRatio expresses the gap between centre of pressure and centre of gravity in body
 * diameters. TotalLength takes whichever end lies furthest back. Each function runs its arithmetic
 * through its own CheckedMath, stores every figure under its Quantity and returns math.Finish of
 * the result.
 */
#include "analysis/stability.h"

#include "analysis/checkedmath.h"

namespace altivane {

namespace {

double NoseCpFactorOf(std::optional<TipShape> shape)
{
    // With no tip shape chosen the factor is 0: the nose's centre sits at the tip, yet its weight
    // of 2 still counts in the mean.
    if (!shape)
        return 0;
    switch (*shape) {
    case TipShape::Conical: return 0.667;
    case TipShape::Ogive: return 0.466;
    case TipShape::Rounded: return 0.5;
    }
    return 0;
}

constexpr double NoseNormalForce = 2;
constexpr std::int32_t SixFins = 6; // six fins shade each other: half the interference increment

} // namespace

Computed<CentreOfPressureFigures> CentreOfPressure(std::optional<TipShape> noseShape, float noseLength,
                                                 float bodyDiameter, const FinSet &fins)
{
    CheckedMath math;
    const double d = bodyDiameter;
    const double s = fins.Span;
    const double a = fins.RootChord;
    const double b = fins.TipChord;
    const double l = fins.MidChord;
    const double m = fins.Sweep;
    const double n = fins.Count;

    CentreOfPressureFigures f;
    f.NoseCpFactor = math.Store(NoseCpFactorOf(noseShape), Quantity::NoseCpFactor);
    // Example with d = 2 and s = 4: four fins give 1 + 1/5 = 1.2, six fins give 1 + 0.5/5 = 1.1.
    if (fins.Count == SixFins)
        f.InterferenceFactor = math.Store(1 + math.Div(d / 4, d / 2 + s), Quantity::InterferenceFactor);
    else
        f.InterferenceFactor = math.Store(1 + math.Div(d / 2, d / 2 + s), Quantity::InterferenceFactor);

    // The chord ratio enters the root unsquared.
    const double spanRatio = math.Div(s, d);
    // Example with n = 4, s/d = 2, ℓ = 5 and a + b = 10: 64 / (1 + √2) ≈ 26.5, and times 1.2 that
    // is about 31.8.
    f.FinNormalForce = math.Store(
        math.Div(4 * n * (spanRatio * spanRatio), 1 + math.Sqrt(1 + math.Div(2 * l, a + b)))
        * f.InterferenceFactor, Quantity::FinNormalForce);

    // Example with Xf = 20, m = 2, a = 6 and b = 3: 20 + 24/27 + (9 − 2)/6 ≈ 22.06.
    f.FinCpPosition = math.Store(fins.Position + math.Div(m * (a + 2 * b), 3 * (a + b))
                                 + ((a + b) - math.Div(a * b, a + b)) / 6,
                                 Quantity::FinCpPosition);

    // Example with k = 0.667, Ln = 10, fin slope 31.8 at 22.06: (13.34 + 701.5) / 33.8 ≈ 21.15.
    f.CpPosition = math.Store(math.Div(NoseNormalForce * f.NoseCpFactor * noseLength
                                           + double(f.FinNormalForce) * f.FinCpPosition,
                                       NoseNormalForce + f.FinNormalForce),
                              Quantity::CpPosition);
    return math.Finish(f);
}

Computed<float> StabilityRatio(float cpPosition, float cgPosition, float bodyDiameter)
{
    CheckedMath math;
    // Example with cp 30, cg 25 and d 2.5: (30 − 25) / 2.5 = 2.0. The subtraction runs in double.
    const float ratio = math.Store(math.Div(double(cpPosition) - cgPosition, bodyDiameter), Quantity::StabilityRatio);
    return math.Finish(ratio);
}

Computed<float> TotalLength(float noseLength, float bodyLength, const FinSet &fins)
{
    CheckedMath math;
    // Both ends are compared as stored single-precision lengths.
    const float finEnd = math.Store(double(fins.Position) + fins.Sweep + fins.TipChord, Quantity::TotalLength);
    const float bodyEnd = math.Store(double(noseLength) + bodyLength, Quantity::TotalLength);
    // On a tie the fin end is kept. Example: fins end at 20 + 2 + 3 = 25 and the body at 10 + 30 =
    // 40, so the length is 40.
    return math.Finish(finEnd >= bodyEnd ? finEnd : bodyEnd);
}

} // namespace altivane
