#include "tools/motorguide.h"

#include "../analysis/printed.h"
#include "../fixtures/designs.h"
#include "design/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace altivane {
namespace {

using testing_designs::ReferenceDesign;

const MotorGuideRow &RowOf(const std::vector<MotorGuideRow> &rows, std::string_view designation)
{
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const MotorGuideRow &r) { return r.Engine.Designation == designation; });
    if (row == rows.end())
        throw std::runtime_error("no row " + std::string(designation));
    return *row;
}

// The reference design on C6-5, worked out by hand from the run's stored Pb and v:
//   Pb = Mb / K = 0.05332 kg / 3.24923e-4 m² = 164.100, v = 119.457 m/s
//   √(Pb / (0.6 × 9.8)) = √(164.100 / 5.88) = √27.9082 = 5.28282 s
//   v × √(0.6 / (9.8 × Pb)) = 119.457 × √(0.6 / 1608.18) = 119.457 × 0.0193156 = 2.30738
//   t = 5.28282 × atan(2.30738) = 5.28282 × 1.16184 = 6.13779 s, shown 6.1
//   margin = delay − t = 5 − 6.13779 = −1.13779 s, shown −1.1: below −1.0, so early
//   average thrust I / tb = 10 / 1.7 = 5.882 N, shown 5.9
TEST(MotorGuide, ReferenceDesignOnC65AsDerivedByHand)
{
    const std::vector<MotorGuideRow> rows = MotorGuide(ReferenceDesign());
    const MotorGuideRow &row = RowOf(rows, "C6-5");
    ASSERT_TRUE(row.Run);
    EXPECT_TRUE(ReadsAs(row.Run->Details.Flight.CoastP, "164.100"));
    EXPECT_TRUE(ReadsAs(row.Run->Details.Flight.BurnoutSpeed, "119.457"));
    EXPECT_EQ(row.Run->Result.Altitude, 366);
    EXPECT_EQ(DisplayNumber(row.Run->Result.BurnoutSpeed), "119.5");
    EXPECT_EQ(DisplayNumber(row.AverageThrust), "5.9");
    ASSERT_TRUE(row.Timing);
    EXPECT_TRUE(ReadsAs(row.Timing->ApogeeTime, "6.13779"));
    EXPECT_TRUE(ReadsAs(row.Timing->Margin, "-1.13779"));
    EXPECT_EQ(GuideFigure(row.Timing->ApogeeTimeShown), "6.1");
    EXPECT_EQ(GuideFigure(row.Timing->MarginShown), "-1.1");
    EXPECT_EQ(row.Timing->Verdict, EjectionVerdict::Early);
    EXPECT_EQ(EjectionText(row.Timing->Verdict), "早い (上昇中に放出)");
    EXPECT_EQ(row.Flight, FlightVerdict::Ideal); // S = 0.857
    EXPECT_EQ(FlightText(row), "良好");
    EXPECT_EQ(StandingOf(row), RowStanding::Caution); // flies well, ejects early
}

TEST(MotorGuide, EveryCatalogueRowInOrderEachWithItsOwnFigures)
{
    const std::vector<MotorGuideRow> rows = MotorGuide(ReferenceDesign());
    const auto catalogue = EngineCatalogue::Rows();
    ASSERT_EQ(rows.size(), 20u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(std::string(catalogue[i].Designation));
        EXPECT_EQ(rows[i].Engine.Designation, catalogue[i].Designation);
        // Each run uses its own motor, not the design's C6-5: the delay and impulse come through.
        EXPECT_EQ(rows[i].Figures.DelayTime, std::to_string(catalogue[i].DelayTime));
        ASSERT_TRUE(rows[i].Run); // the reference design flies on every motor
        EXPECT_EQ(rows[i].Run->Result.EngineType, catalogue[i].Designation);
        ASSERT_TRUE(rows[i].Timing);
        EXPECT_DOUBLE_EQ(rows[i].Timing->Margin, catalogue[i].DelayTime - rows[i].Timing->ApogeeTime);
    }
    // The unlisted row is a full row; a bigger motor flies higher.
    EXPECT_EQ(RowOf(rows, "A8-5").Figures.EngineMass, "16.2");
    EXPECT_GT(RowOf(rows, "D12-5").Run->Result.Altitude, RowOf(rows, "C6-5").Run->Result.Altitude);
}

// The closed form against the coast it solves: dv/dt = −9.8 − (0.6 / Pb)·v², stepped with
// Runge-Kutta until the speed reaches zero.
double CoastTimeStepped(double pb, double v)
{
    const auto slope = [pb](double speed) { return -9.8 - 0.6 / pb * speed * speed; };
    const double h = 1e-4;
    double t = 0;
    while (true) {
        const double k1 = slope(v), k2 = slope(v + h / 2 * k1), k3 = slope(v + h / 2 * k2), k4 = slope(v + h * k3);
        const double next = v + h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        if (next <= 0)
            return t + h * v / (v - next); // the last part of the step, linearly
        v = next;
        t += h;
    }
}

TEST(ApogeeTime, SolvesTheCoastWithQuadraticDrag)
{
    for (const auto &[pb, v] : {std::pair{164.1f, 119.457f}, {20.0f, 60.0f}, {1000.0f, 5.0f}}) {
        const std::optional<double> t = ApogeeTime(pb, v);
        ASSERT_TRUE(t);
        EXPECT_NEAR(*t, CoastTimeStepped(pb, v), 1e-6) << "Pb " << pb << ", v " << v;
    }
}

TEST(ApogeeTime, StandingStillTakesNoTimeAndANonPositivePbHasNoTop)
{
    EXPECT_EQ(ApogeeTime(164.1f, 0), 0.0);
    EXPECT_FALSE(ApogeeTime(0, 119.457f));
    EXPECT_FALSE(ApogeeTime(-9.4f, 10)); // a negative burnout mass: the root would be of a negative number
}

struct EjectionCase {
    const char *name;
    double apogeeTime;
    int delay;
    const char *margin;
    EjectionVerdict verdict;
};

class EjectionTest : public testing::TestWithParam<EjectionCase> {};

TEST_P(EjectionTest, VerdictFollowsTheShownMargin)
{
    const std::optional<EjectionTiming> timing = EjectionAt(GetParam().apogeeTime, GetParam().delay);
    ASSERT_TRUE(timing);
    EXPECT_EQ(GuideFigure(timing->MarginShown), GetParam().margin);
    EXPECT_EQ(timing->Verdict, GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Margins, EjectionTest,
    testing::Values(
        EjectionCase{"at_the_top", 5.0, 5, "0.0", EjectionVerdict::Ok},
        EjectionCase{"a_hair_early_is_not_minus_zero", 5.04, 5, "0.0", EjectionVerdict::Ok},
        EjectionCase{"exactly_one_second_early_counts_as_ok", 6.0, 5, "-1.0", EjectionVerdict::Ok},
        EjectionCase{"shown_as_minus_one_is_ok", 6.04, 5, "-1.0", EjectionVerdict::Ok},
        // 5 − 6.05 is −1.05 as read (−1.0499999… in binary): halves away from zero give −1.1.
        EjectionCase{"minus_one_and_a_half_tenth_rounds_to_early", 6.05, 5, "-1.1", EjectionVerdict::Early},
        EjectionCase{"exactly_one_second_late_counts_as_ok", 4.0, 5, "1.0", EjectionVerdict::Ok},
        EjectionCase{"one_and_a_half_tenth_late_rounds_to_late", 3.95, 5, "1.1", EjectionVerdict::Late},
        EjectionCase{"long_delay_on_a_short_coast", 2.2, 7, "4.8", EjectionVerdict::Late}),
    [](const auto &info) { return info.param.name; });

TEST(GuideFigure, AlwaysOneDecimal)
{
    EXPECT_EQ(GuideFigure(6.1f), "6.1");
    EXPECT_EQ(GuideFigure(-1.1f), "-1.1");
    EXPECT_EQ(GuideFigure(5.0f), "5.0");
    EXPECT_EQ(GuideFigure(12.3f), "12.3");
    // Beyond what a 64-bit count of tenths holds: 1e18f is 999999984306749440 exactly.
    EXPECT_EQ(GuideFigure(1e18f), "999999984306749440.0");
    EXPECT_EQ(GuideFigure(-1e18f), "-999999984306749440.0");
    EXPECT_EQ(GuideFigure(-0.0f), "0.0");
}

struct VerdictCase {
    const char *name;
    std::function<void(RocketDesign &)> change;
    const char *flight; // the text of the C6-5 row
    RowStanding standing;
};

class FlightVerdictTest : public testing::TestWithParam<VerdictCase> {};

TEST_P(FlightVerdictTest, OfTheC65Row)
{
    RocketDesign design = ReferenceDesign();
    GetParam().change(design);
    const std::vector<MotorGuideRow> rows = MotorGuide(design);
    const MotorGuideRow &row = RowOf(rows, "C6-5");
    EXPECT_EQ(FlightText(row), GetParam().flight);
    EXPECT_EQ(StandingOf(row), GetParam().standing);
    EXPECT_EQ(row.Run.has_value(), !row.Failure.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Designs, FlightVerdictTest,
    testing::Values(
        // S = (31.126 − 33.0) / 2.48 = −0.76
        VerdictCase{"cg_behind_cp_is_unstable", [](RocketDesign &d) { d.HangCgDistance = "330"; }, "不安定",
                    RowStanding::Bad},
        // S = (31.126 − 30.0) / 2.48 = 0.454
        VerdictCase{"cg_near_cp_overlaps", [](RocketDesign &d) { d.HangCgDistance = "300"; }, "安定性不足",
                    RowStanding::Caution},
        // S = 4.083
        VerdictCase{"cg_far_forward_is_nose_heavy", [](RocketDesign &d) { d.HangCgDistance = "210"; }, "安定過大",
                    RowStanding::Caution},
        VerdictCase{"no_method_ticked", [](RocketDesign &d) { d.Method1Ticked = false; }, "方法が未選択",
                    RowStanding::Bad},
        VerdictCase{"letters_in_a_field", [](RocketDesign &d) { d.BodyDiameter = "24,8"; }, "数値として読めない入力",
                    RowStanding::Bad},
        VerdictCase{"body_diameter_zero", [](RocketDesign &d) { d.BodyDiameter = "0"; }, "圧力中心・全長が計算不能",
                    RowStanding::Bad},
        VerdictCase{"lug_length_zero", [](RocketDesign &d) { d.LugLength = "0"; }, "抗力係数が計算不能",
                    RowStanding::Bad},
        // −30 g: the average mass −0.0104 kg is negative, which is not a motor too weak.
        VerdictCase{"negative_mass_is_not_thrust_shortfall", [](RocketDesign &d) { d.MassWithoutEngine = "-30"; },
                    "飛行が計算不能", RowStanding::Bad}),
    [](const auto &info) { return info.param.name; });

TEST(MotorGuide, HeavyRocketIsTooMuchForTheSmallMotors)
{
    // 400 g without the motor: A3-4 gives 2.5 / 0.86 / 9.8 = 0.297 kgf against about 0.406 kg.
    RocketDesign design = ReferenceDesign();
    design.MassWithoutEngine = "400";
    const std::vector<MotorGuideRow> rows = MotorGuide(design);
    const MotorGuideRow &small = RowOf(rows, "A3-4");
    EXPECT_FALSE(small.Run);
    ASSERT_TRUE(small.Failure);
    EXPECT_EQ(small.Failure->Cause, FailureCause::ThrustBelowWeight);
    EXPECT_EQ(FlightText(small), "推力不足");
    EXPECT_FALSE(small.Timing);
    EXPECT_EQ(StandingOf(small), RowStanding::Bad);
    // D12-5: 20 / 1.7 / 9.8 = 1.20 kgf against about 0.431 kg lifts it.
    EXPECT_TRUE(RowOf(rows, "D12-5").Run);
}

} // namespace
} // namespace altivane
