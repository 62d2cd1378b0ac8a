#include "startup/hold.h"

#include <gtest/gtest.h>

#include <string>

namespace altivane {
namespace {

struct HoldCase {
    std::string name;
    double timeOfDay;
    double target;
    double seconds;
};

class StartupHoldTest : public testing::TestWithParam<HoldCase> {};

// t0 is stored in single precision first: 100.3 is 100.30000305 as a float, so its hold is that
// much shorter than 1.7 s; the tolerance covers the float step (1/128 s near midnight).
TEST_P(StartupHoldTest, EndsAtTheEvenRoundedWholeSecondTwoSecondsOn)
{
    const HoldCase &row = GetParam();
    const StartupHold hold = ComputeStartupHold(row.timeOfDay);
    EXPECT_EQ(hold.Target, row.target);
    EXPECT_NEAR(hold.Seconds, row.seconds, 1.0 / 128);
}

INSTANTIATE_TEST_SUITE_P(Hold, StartupHoldTest, testing::Values(
    HoldCase{"half_goes_down_to_even_102", 100.5, 102, 1.5},
    HoldCase{"half_goes_up_to_even_104", 101.5, 104, 2.5},
    HoldCase{"fraction_3_holds_1_7", 100.3, 102, 1.7},
    HoldCase{"fraction_7_holds_2_3", 100.7, 103, 2.3},
    HoldCase{"whole_second_holds_2", 0, 2, 2},
    // The target lies past the end of the day: the hold is still a plain 2.4 s wait.
    HoldCase{"just_before_midnight", 86399.6, 86402, 2.4}),
    [](const auto &info) { return info.param.name; });

TEST(StartupHold, StaysWithinOneAndAHalfToTwoAndAHalfSecondsAllDay)
{
    for (double t = 0; t < 86400; t += 0.01) {
        const StartupHold hold = ComputeStartupHold(t);
        ASSERT_GE(hold.Seconds, 1.5) << t;
        ASSERT_LE(hold.Seconds, 2.5) << t;
    }
}

} // namespace
} // namespace altivane
