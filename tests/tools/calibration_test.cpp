/*
 * Tests the drag calibration. SyntheticFlights builds flights whose measured peak is the model's
 * own prediction at a chosen drag factor, scaled by a chosen scatter. CalibrateDrag must recover
 * that factor, give a spread only when there are two or more flights, and give nothing when no
 * flight has a measured altitude. The other tests cover the wording of CalibrationSentence, check
 * that RunAnalysis applies the factor to the flight but not to the reported drag coefficient, and
 * check that SameRocket, RocketKey and CalibrateFor group flights by name and shape but not by
 * mass.
 */
#include "tools/calibration.h"

#include "analysis/analysis.h"
#include "design/enginecatalogue.h"
#include "fixtures/designs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace altivane {
namespace {

using testing_designs::ReferenceDesign;

EngineFigureTexts Motor(const char *designation)
{
    // The value is taken without a check, so every designation passed here must be in the
    // catalogue.
    return EngineFigureTextsFor(designation).value();
}

// Flights of the reference rocket on several motors, each measured as the model with the drag
// coefficient × k predicts, times (1 + scatter).
std::vector<CalibrationFlight> SyntheticFlights(double k, const std::vector<double> &scatter)
{
    // Motors are used in turn through i % 6, so three flights fly A8-3, B6-4 and C6-5, and six
    // flights use each motor once.
    const char *motors[] = {"A8-3", "B6-4", "C6-5", "B4-4", "C6-3", "A8-5"};
    std::vector<CalibrationFlight> flights;
    for (std::size_t i = 0; i < scatter.size(); ++i) {
        // Measured starts at 0 and is filled in on the next line.
        CalibrationFlight flight{ReferenceDesign(), Motor(motors[i % std::size(motors)]), 0};
        // A scatter of 0.05 records a peak 5 % above what the model predicts at factor k.
        flight.Measured = PredictedPeak(flight.Design, flight.Engine, k).value() * (1 + scatter[i]);
        flights.push_back(flight);
    }
    return flights;
}

TEST(Calibration, RecoversTheFactorOfExactFlights)
{
    for (const double k : {0.7, 1.0, 1.3, 2.5}) {
        const auto fit = CalibrateDrag(SyntheticFlights(k, {0, 0, 0}));
        ASSERT_TRUE(fit);
        EXPECT_EQ(fit->Flights, 3);
        // The tolerance is relative to k, so the larger factors are held to the same precision as
        // the smaller ones.
        EXPECT_NEAR(fit->DragFactor, k, 1e-5 * k);
        ASSERT_TRUE(fit->Spread);
        // The spread is near zero because every flight agrees exactly on k.
        EXPECT_LT(*fit->Spread, 1e-5);
    }
}

TEST(Calibration, RecoversTheFactorWithinItsSpreadUnderScatter)
{
    // The motor's ±7 % impulse scatter and the tracking error, as ±5 % on the measured peak.
    const double k = 1.3;
    const auto fit = CalibrateDrag(SyntheticFlights(k, {0.05, -0.03, 0.02, -0.05, 0.01, 0.04}));
    ASSERT_TRUE(fit);
    ASSERT_TRUE(fit->Spread);
    EXPECT_GT(*fit->Spread, 0.01);
    // The relative error of the recovered factor must lie within the spread the fit reports.
    EXPECT_LE(std::abs(fit->DragFactor - k) / k, *fit->Spread);
}

TEST(Calibration, PredictionTooHighNeedsMoreDrag)
{
    // Measured 12 % below the uncalibrated prediction on every flight.
    auto flights = SyntheticFlights(1.0, {-0.12, -0.12});
    const auto fit = CalibrateDrag(flights);
    ASSERT_TRUE(fit);
    // MeanDifference is the mean relative difference of measured from predicted: −0.12 on both
    // flights.
    EXPECT_NEAR(fit->MeanDifference, -0.12, 1e-9);
    // When the prediction is too high, the fit needs more drag, so the factor is above 1.
    EXPECT_GT(fit->DragFactor, 1);
    // The motors feel the drag differently, so one k cannot meet both exactly; it brings both closer.
    for (const CalibrationFlight &flight : flights) {
        const double before = std::abs(PredictedPeak(flight.Design, flight.Engine, 1.0).value() - flight.Measured);
        const double after = std::abs(PredictedPeak(flight.Design, flight.Engine, fit->DragFactor).value() - flight.Measured);
        // Each flight's error must at least halve once the fitted factor is used.
        EXPECT_LT(after, before / 2);
    }
}

TEST(Calibration, NothingWithoutAMeasuredFlightAndNoSpreadFromOne)
{
    auto flights = SyntheticFlights(1.2, {0, 0});
    for (auto &flight : flights)
        flight.Measured = 0; // recorded, altitude not yet known
    // Flights with Measured at 0 are not counted, so a log made only of them gives no fit.
    EXPECT_FALSE(CalibrateDrag(flights));
    EXPECT_FALSE(CalibrateDrag({}));

    const auto one = CalibrateDrag(SyntheticFlights(1.2, {0}));
    ASSERT_TRUE(one);
    EXPECT_NEAR(one->DragFactor, 1.2, 1e-5);
    // A single flight still gives a factor, but no spread.
    EXPECT_FALSE(one->Spread);
    EXPECT_NE(CalibrationSentence(*one).find("1 回だけでは、抗力とエンジンのばらつきを区別できません"), std::string::npos);
}

TEST(Calibration, Sentence)
{
    // The fields are in the order Flights, DragFactor, Spread, MeanDifference: −0.12 reads as "−12
    // %", the spread 0.05 as "±5 %", and the factor as "×1.18".
    EXPECT_EQ(CalibrationSentence({3, 1.18, 0.05, -0.12}),
              "この機体の予測は平均で −12 %。抗力係数 ×1.18 で記録と合います（3 回の飛行から、ばらつき ±5 %）");
    // 0.081 rounds to "+8 %" and 0.014 to "±1 %"; the factor always shows two decimals, so 0.9
    // reads as "×0.90".
    EXPECT_EQ(CalibrationSentence({2, 0.9, 0.014, 0.081}),
              "この機体の予測は平均で +8 %。抗力係数 ×0.90 で記録と合います（2 回の飛行から、ばらつき ±1 %）");
}

TEST(Calibration, DragFactorReachesOnlyTheFlight)
{
    const RocketDesign design = ReferenceDesign();
    const auto plain = RunAnalysis(design, Motor("C6-5"));
    // A factor of 1.0 must give exactly the result of the run with no factor given.
    const auto one = RunAnalysis(design, Motor("C6-5"), 1.0);
    const auto more = RunAnalysis(design, Motor("C6-5"), 1.5);
    ASSERT_TRUE(plain && one && more);
    EXPECT_EQ(one->Result, plain->Result);
    // The factor changes the flight but not the drag coefficient that is reported.
    EXPECT_EQ(more->Result.DragCoefficient, plain->Result.DragCoefficient);
    EXPECT_EQ(more->Details.Drag.DragCoefficient, plain->Details.Drag.DragCoefficient);
    // At 1.5 times the drag, the rocket flies lower.
    EXPECT_LT(more->Result.Altitude, plain->Result.Altitude);
}

TEST(Calibration, SameRocketIsTheNameAndTheShape)
{
    const RocketDesign a = ReferenceDesign();
    RocketDesign heavier = a;
    heavier.MassWithoutEngine = "99";
    RocketDesign longer = a;
    longer.BodyLength = "301";
    RocketDesign renamed = a;
    renamed.RocketName = "other";
    RocketDesign otherTip = a;
    otherTip.NoseShape = a.NoseShape == TipShape::Ogive ? TipShape::Conical : TipShape::Ogive;
    // Mass is not part of a rocket's identity, but the body length, the name and the nose shape
    // are.
    EXPECT_TRUE(SameRocket(a, heavier));
    EXPECT_FALSE(SameRocket(a, longer));
    EXPECT_FALSE(SameRocket(a, renamed));
    EXPECT_FALSE(SameRocket(a, otherTip));
    // The key a calibration is kept under says the same, case by case.
    for (const RocketDesign *b : {&heavier, &longer, &renamed, &otherTip})
        EXPECT_EQ(RocketKey(a) == RocketKey(*b), SameRocket(a, *b));
}

TEST(Calibration, ADesignIsCalibratedByItsOwnRocketsFlightsOnly)
{
    std::vector<CalibrationFlight> flights = SyntheticFlights(1.3, {0, 0, 0});
    // Another rocket in the same log, measured far below its prediction, changes nothing.
    for (CalibrationFlight flight : SyntheticFlights(4.0, {0, 0})) {
        // Renaming the flights makes them another rocket's, even though their shape is the same.
        flight.Design.RocketName = "other";
        flights.push_back(flight);
    }
    const auto fit = CalibrateFor(flights, ReferenceDesign());
    ASSERT_TRUE(fit);
    // Only the three flights of the reference rocket are counted; the two renamed flights at
    // factor 4.0 are left out.
    EXPECT_EQ(fit->Flights, 3);
    EXPECT_NEAR(fit->DragFactor, 1.3, 1e-5);
    RocketDesign unflown = ReferenceDesign();
    // A different fin span makes a different shape, so this design has no flights of its own and
    // gets no fit.
    unflown.FinSpan = "51";
    EXPECT_FALSE(CalibrateFor(flights, unflown));
}

} // namespace
} // namespace altivane
