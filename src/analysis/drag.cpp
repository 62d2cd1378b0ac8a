#include "analysis/drag.h"

#include "analysis/checkedmath.h"
#include "analysis/constants.h"
#include "design/units.h"

namespace altivane {

namespace {

// Where the constants come from. The skin friction is that of a flat plate: laminar after
// Blasius, turbulent after Prandtl and Schlichting less the transition term. The body's form
// factor is 1 + 1.5 / (L/d)^1.5. The Reynolds number is taken over the total length at a
// reference speed of 30 m/s in air of kinematic viscosity 1.4607 × 10⁻⁵ m²/s (about 15 °C). The
// body-friction, body-length and launch-lug factors are the empirical factors of the program's
// drag build-up, kept as the published figures have always used them.
constexpr double Pi = FormulaPi;
constexpr double ReferenceSpeed = 30;         // m/s
constexpr double KinematicViscosity = 1.4607; // × 10⁻⁵ m²/s
constexpr std::int32_t LaminarUpTo = 500000;
constexpr double LaminarFactor = 1.328;       // Cf = 1.328 / √Re
constexpr double TurbulentFactor = 0.455;     // Cf = 0.455 / (log₁₀ Re)^2.58 − 1700 / Re
constexpr double TurbulentExponent = 2.58;
constexpr double TransitionTerm = 1700;
constexpr double FormFactorTerm = 1.5;        // 1 + 1.5 / (L/d)^1.5
constexpr double FormFactorExponent = 1.5;
constexpr double BodyFrictionFactor = 1.02;
constexpr double BodyLengthFactor = 0.000545; // per unit of 4·Lb/d
constexpr double LugFaceFactor = 1.2;         // the lug's front face
constexpr double LugWallFactor = 0.0045;      // the lug's walls

} // namespace

Computed<float> SkinFriction(std::int32_t reynoldsNumber)
{
    CheckedMath math;
    const double re = reynoldsNumber;
    float cf = 0;
    if (reynoldsNumber <= LaminarUpTo) {
        cf = math.Store(math.Div(LaminarFactor, math.Sqrt(re)), Quantity::SkinFriction);
    } else {
        const double log10Re = math.Div(math.Ln(re), math.Ln(10));
        cf = math.Store(math.Div(TurbulentFactor, math.Pow(log10Re, TurbulentExponent)) - math.Div(TransitionTerm, re),
                        Quantity::SkinFriction);
    }
    return math.Finish(cf);
}

Computed<DragFigures> DragCoefficient(const DragInputs &in)
{
    CheckedMath math;
    DragFigures f;
    const double totalLength = in.TotalLength;
    const double bodyLength = in.BodyLength;
    const double n = in.FinCount;

    f.ReynoldsNumber = math.Round(math.Div(totalLength * ReferenceSpeed * CentimetresToMetres,
                                           1e-5 * KinematicViscosity),
                                  Quantity::ReynoldsNumber);
    if (math.Failed())
        return math.FirstFault();
    const Computed<float> cf = SkinFriction(f.ReynoldsNumber);
    if (!cf)
        return cf.error();
    f.SkinFriction = cf.value();

    // The fineness ratio takes the total length, the wetted-area ratio the body tube alone.
    const double fineness = math.Div(totalLength, in.BodyDiameter);
    f.BodyFrictionDrag = math.Store((1 + math.Div(FormFactorTerm, math.Pow(fineness, FormFactorExponent))) * (f.SkinFriction * BodyFrictionFactor)
                                    * math.Div(4 * bodyLength, in.BodyDiameter),
                                    Quantity::BodyFrictionDrag);
    f.BodyLengthDrag = math.Store(math.Div(4 * bodyLength, in.BodyDiameter) * BodyLengthFactor, Quantity::BodyLengthDrag);

    // From here on in metres.
    const double l = math.Store(in.FinMidChord * CentimetresToMetres, Quantity::FinSizeMetres);
    const double s = math.Store(in.FinSpan * CentimetresToMetres, Quantity::FinSizeMetres);
    const double a = math.Store(in.FinRootChord * CentimetresToMetres, Quantity::FinSizeMetres);
    const double b = math.Store(in.FinTipChord * CentimetresToMetres, Quantity::FinSizeMetres);
    const double t = math.Store(in.FinThickness * CentimetresToMetres, Quantity::FinSizeMetres);
    f.BodyDiameterMetres = math.Store(in.BodyDiameter * CentimetresToMetres, Quantity::BodyDiameterMetres);
    const double d = f.BodyDiameterMetres;
    const double crossSection = Pi * ((d * 0.5) * (d * 0.5));

    f.FinAreaDrag = math.Store(math.Div(n * s * l, crossSection) * (math.Div(t, a) * 0.5), Quantity::FinAreaDrag);
    // t/2, taken the long way through t/a.
    f.FinTipDrag = math.Store(math.Div(math.Div(t, a) * 0.5 * a, crossSection) * b * n, Quantity::FinTipDrag);

    const double xl = in.LugLength;
    const double dlo = in.LugOuterDiameter;
    const double dli = in.LugInnerDiameter;
    f.LugDrag = math.Store(math.Div(LugFaceFactor * Pi * ((dlo * 0.5) * (dlo * 0.5)) + LugWallFactor * Pi * (dli + dlo),
                                    dlo * 0.5 * 2 * Pi * xl),
                           Quantity::LugDrag);

    f.DragCoefficient = math.Store(double(f.FinAreaDrag) + f.BodyFrictionDrag + f.FinTipDrag + f.LugDrag
                                   + f.BodyLengthDrag,
                                   Quantity::DragCoefficient);
    return math.Finish(f);
}

} // namespace altivane
