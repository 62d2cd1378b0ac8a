/*
 * Fits one factor k on the drag coefficient to measured peak altitudes and turns the fit into a
 * sentence. Predict runs the full analysis for one design, motor and k. CalibrateDrag keeps the
 * flights with a positive measured peak and a positive prediction at k = 1. It then minimises the
 * squared altitude misses over log k, first on a coarse grid and then by golden section, and
 * measures the scatter by fitting each flight alone with bisection. SameRocket and RocketKey
 * decide which flights share a rocket, and CalibrateFor filters by that before fitting.
 */
#include "tools/calibration.h"

#include "analysis/analysis.h"

#include <cmath>
#include <cstdio>

namespace altivane {

namespace {

// Over the searched range, ln(20 / 0.05) ≈ 5.99 spread across 64 steps gives about 0.094 per step
// in log k, with 65 costs evaluated in all.
constexpr int CoarseSteps = 64;              // log-spaced factors tried before the fine search
constexpr double FactorTolerance = 1e-10;    // relative, where the fine search stops
constexpr double GoldenSection = 0.6180339887498949;

// A flight kept for the fit, with its predicted peak at k = 1. The pointer refers into the vector
// given to CalibrateDrag, which outlives the fit.
struct Usable {
    const CalibrationFlight *Flight;
    double Uncalibrated;
};

template <typename F>
double Minimise(F &&cost)
{
    // The coarse pass finds the valley, golden section narrows it on log k.
    const double low = std::log(SmallestDragFactor);
    const double high = std::log(LargestDragFactor);
    const double step = (high - low) / CoarseSteps;
    int best = 0;
    double bestCost = cost(std::exp(low));
    for (int i = 1; i <= CoarseSteps; ++i) {
        const double c = cost(std::exp(low + step * i));
        if (c < bestCost) {
            bestCost = c;
            best = i;
        }
    }
    // The minimum is bracketed by the grid points on either side of the best one, clamped at the
    // ends. A best point at the edge therefore gives a bracket one step wide instead of two.
    double a = low + step * std::max(best - 1, 0);
    double b = low + step * std::min(best + 1, CoarseSteps);
    double x1 = b - GoldenSection * (b - a);
    double x2 = a + GoldenSection * (b - a);
    double c1 = cost(std::exp(x1));
    double c2 = cost(std::exp(x2));
    // Each pass keeps 0.618 of the bracket and costs one new evaluation. Narrowing from about 0.19
    // down to 1e-10 takes about 44 passes.
    while (b - a > FactorTolerance) {
        if (c1 <= c2) {
            b = x2;
            x2 = x1;
            c2 = c1;
            x1 = b - GoldenSection * (b - a);
            c1 = cost(std::exp(x1));
        } else {
            a = x1;
            x1 = x2;
            c1 = c2;
            x2 = a + GoldenSection * (b - a);
            c2 = cost(std::exp(x2));
        }
    }
    return std::exp((a + b) / 2);
}

// The factor at which one flight's prediction meets its measurement, by bisection on log k
// (the prediction falls as k grows); held at the ends of the searched range.
double FactorOfOneFlight(const CalibrationFlight &flight)
{
    // A design the analysis rejects counts as a peak of 0, which reads as more drag than the
    // measurement needs.
    const auto peak = [&](double k) { return PredictedPeak(flight.Design, flight.Engine, k).value_or(0); };
    double a = std::log(SmallestDragFactor);
    double b = std::log(LargestDragFactor);
    // If even the least drag undershoots the measurement, no factor in range fits and the smallest
    // is returned. Likewise, the largest is returned when even the most drag overshoots.
    if (peak(std::exp(a)) <= flight.Measured)
        return SmallestDragFactor;
    if (peak(std::exp(b)) >= flight.Measured)
        return LargestDragFactor;
    // Halving about 6 in log k down to 1e-10 takes about 36 steps. A prediction above the
    // measurement means more drag is needed, so the lower end moves up.
    while (b - a > FactorTolerance) {
        const double middle = (a + b) / 2;
        (peak(std::exp(middle)) > flight.Measured ? a : b) = middle;
    }
    return std::exp((a + b) / 2);
}

// The fields that make up a rocket's shape for SameRocket and RocketKey. No mass field is listed,
// so flights with different loads still count as one rocket.
const DesignField ShapeFields[] = {
    DesignField::NoseLength,  DesignField::BodyLength,   DesignField::BodyDiameter, DesignField::LugLength,
    DesignField::LugOuterDiameter, DesignField::LugInnerDiameter, DesignField::FinPosition,
    DesignField::FinMidChord, DesignField::FinRootChord, DesignField::FinTipChord, DesignField::FinSweep,
    DesignField::FinSpan,     DesignField::FinThickness, DesignField::FinCount,
};

// Rounds to a whole percent with lround, halves away from zero. For example, −0.123 gives "−12"
// and 0.004 gives "0" with or without sign. Without sign, only the magnitude is shown.
std::string Percent(double fraction, bool withSign)
{
    const long rounded = std::lround(fraction * 100);
    char text[32];
    if (withSign && rounded < 0)
        std::snprintf(text, sizeof text, "\xE2\x88\x92%ld", -rounded); // U+2212 minus
    else if (withSign && rounded > 0)
        std::snprintf(text, sizeof text, "+%ld", rounded);
    else
        std::snprintf(text, sizeof text, "%ld", std::labs(rounded));
    return text;
}

} // namespace

std::optional<FlightPrediction> Predict(const RocketDesign &design, const EngineFigureTexts &engine, double dragFactor)
{
    // The one place the flight log runs the analysis.
    const auto run = RunAnalysis(design, engine, dragFactor);
    if (!run)
        return std::nullopt;
    // The peak is boost height plus coast height, each widened to double before adding.
    return FlightPrediction{double(run->Details.Flight.BoostHeight) + double(run->Details.Flight.CoastHeight),
                            double(run->Details.Flight.BurnoutSpeed)};
}

std::optional<double> PredictedPeak(const RocketDesign &design, const EngineFigureTexts &engine, double dragFactor)
{
    const auto prediction = Predict(design, engine, dragFactor);
    if (!prediction)
        return std::nullopt;
    return prediction->Peak;
}

std::optional<DragCalibration> CalibrateDrag(const std::vector<CalibrationFlight> &flights)
{
    std::vector<Usable> usable;
    for (const CalibrationFlight &flight : flights) {
        // Written as !(> 0) so that a NaN measurement is also left out.
        if (!(flight.Measured > 0) || !std::isfinite(flight.Measured))
            continue;
        const auto predicted = PredictedPeak(flight.Design, flight.Engine, 1.0);
        // Each kept prediction divides the measured difference below, so a zero or negative one is
        // dropped along with rejected designs.
        if (predicted && *predicted > 0)
            usable.push_back({&flight, *predicted});
    }
    if (usable.empty())
        return std::nullopt;

    DragCalibration out;
    out.Flights = int(usable.size());
    // Example: a measured 90 m against a predicted 100 m adds −0.10. The mean is taken over the
    // usable flights at k = 1, not at the fitted factor.
    for (const Usable &u : usable)
        out.MeanDifference += (u.Flight->Measured - u.Uncalibrated) / u.Uncalibrated;
    out.MeanDifference /= double(usable.size());

    out.DragFactor = Minimise([&](double k) {
        double sum = 0;
        for (const Usable &u : usable) {
            // A factor the analysis cannot fly counts as predicting nothing.
            const double miss = PredictedPeak(u.Flight->Design, u.Flight->Engine, k).value_or(0) - u.Flight->Measured;
            sum += miss * miss;
        }
        return sum;
    });

    // With two or more flights, the spread is the sample standard deviation (n − 1) of the
    // one-flight factors around the fitted factor rather than their own mean, relative to that
    // factor. A single flight leaves it empty.
    if (usable.size() > 1) {
        double sumOfSquares = 0;
        for (const Usable &u : usable) {
            const double deviation = FactorOfOneFlight(*u.Flight) - out.DragFactor;
            sumOfSquares += deviation * deviation;
        }
        out.Spread = std::sqrt(sumOfSquares / double(usable.size() - 1)) / out.DragFactor;
    }
    return out;
}

bool SameRocket(const RocketDesign &a, const RocketDesign &b)
{
    // Fields are compared as typed text, so "10" and "10.0" make two rockets.
    if (a.RocketName != b.RocketName || a.NoseShape != b.NoseShape)
        return false;
    for (const DesignField field : ShapeFields) {
        if (a.Text(field) != b.Text(field))
            return false;
    }
    return true;
}

std::string RocketKey(const RocketDesign &design)
{
    // The unit separator cannot be typed into a field, so no two rockets share a key.
    std::string key = design.RocketName;
    key += '\x1f';
    // A missing nose shape gives "-", which differs from the number written for any chosen shape.
    key += design.NoseShape ? std::to_string(int(*design.NoseShape)) : std::string("-");
    for (const DesignField field : ShapeFields) {
        key += '\x1f';
        key += design.Text(field);
    }
    return key;
}

std::optional<DragCalibration> CalibrateFor(const std::vector<CalibrationFlight> &flights, const RocketDesign &design)
{
    std::vector<CalibrationFlight> same;
    // Copies the matching flights in their order, since CalibrateDrag takes a vector of flights.
    for (const CalibrationFlight &flight : flights) {
        if (SameRocket(flight.Design, design))
            same.push_back(flight);
    }
    return CalibrateDrag(same);
}

std::string CalibrationSentence(const DragCalibration &calibration)
{
    char factor[32];
    // Two decimals, so a factor of 1.184 shows as 1.18.
    std::snprintf(factor, sizeof factor, "%.2f", calibration.DragFactor);
    std::string sentence = "この機体の予測は平均で " + Percent(calibration.MeanDifference, true) + " %。抗力係数 ×"
        + factor + " で記録と合います";
    // The ending depends only on whether Spread is set, that is, on whether more than one flight
    // was usable.
    if (calibration.Spread)
        sentence += "（" + std::to_string(calibration.Flights) + " 回の飛行から、ばらつき ±"
            + Percent(*calibration.Spread, false) + " %）";
    else
        sentence += "（1 回の飛行から。1 回だけでは、抗力とエンジンのばらつきを区別できません）";
    return sentence;
}

} // namespace altivane
