#include "tools/roughestimate.h"

#include "design/enginecatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace altivane {
namespace {

// The five engine texts as the confirm button writes them, or the fresh window's "0".
struct EngineTexts {
    std::string EngineMass = "0", PropellantMass = "0", TotalImpulse = "0", ThrustDuration = "0";
};

EngineTexts Confirmed(std::string_view designation)
{
    const auto figures = EngineFigureTextsFor(designation);
    if (!figures)
        return {};
    return {figures->EngineMass, figures->PropellantMass, figures->TotalImpulse, figures->ThrustDuration};
}

struct EstimateCase {
    const char *name;
    const char *engine; // "" for no motor confirmed
    const char *mass;
    bool ok;
    std::vector<std::int32_t> written; // the labels written, AverageMass first
};

class RoughEstimateTest : public testing::TestWithParam<EstimateCase> {};

TEST_P(RoughEstimateTest, WritesTheFiguresOfEachStep)
{
    const EstimateCase &c = GetParam();
    const EngineTexts engine = Confirmed(c.engine);
    const auto outcome = ComputeRoughEstimate(RoughEstimateTexts{
        engine.EngineMass, engine.PropellantMass, engine.TotalImpulse, engine.ThrustDuration, c.mass});
    ASSERT_EQ(outcome.has_value(), c.ok);
    EXPECT_EQ(outcome ? Figures(outcome.value()) : outcome.error().Obtained, c.written);
}

// m = R(Mb + (Me - Mp / 2)), v = R(I / (m * 0.001) - tb * 19.6), tc = R(v / 2 / 9.8),
// h = R((tb + tc) * (v / 2)); every R halves to even.
INSTANTIATE_TEST_SUITE_P(Figures, RoughEstimateTest, testing::Values(
    // m = R(69.56); v = R(142.857 - 33.32) = R(109.54); tc = R(5.61); h = R(7.7 * 55) = R(423.5) goes to even 424
    EstimateCase{"C6_5_with_50g", "C6-5", "50", true, {70, 110, 6, 424}},
    // v = R(55.556 - 6.272) = 49; tc = R(49 / 19.6) = R(2.5) goes to even 2 (away from zero would give 3 and 81)
    EstimateCase{"A8_3_with_30g_coast_half_goes_to_even", "A8-3", "30", true, {45, 49, 2, 57}},
    // m = R(14.725); v = R(83.333 - 7.056); tc = R(3.88); h = R(4.36 * 38)
    EstimateCase{"half_A3_2_with_10g", "1/2A3-2", "10", true, {15, 76, 4, 166}},
    // v = R(6.098 - 7.056) = R(-0.96): a negative speed, shown with its sign; tc and h round to 0
    EstimateCase{"half_A3_2_with_200g_negative_speed", "1/2A3-2", "200", true, {205, -1, 0, 0}},
    // m = R(130.635); v = R(152.67 - 33.32); h = R(7.7 * 59.5) = R(458.15)
    EstimateCase{"D12_7_with_100g", "D12-7", "100", true, {131, 119, 6, 458}},
    EstimateCase{"no_motor_100g", "", "100", true, {100, 0, 0, 0}},
    // A designation the catalogue does not hold is no motor at all.
    EstimateCase{"lower_case_designation_is_no_motor", "c6-5", "100", true, {100, 0, 0, 0}},
    EstimateCase{"negative_mass_is_computed", "", "-5", true, {-5, 0, 0, 0}},
    EstimateCase{"blanks_around_the_mass_are_read", "C6-5", " 50 ", true, {70, 110, 6, 424}},
    // The average mass 0 is written, then the division by it fails.
    EstimateCase{"no_motor_0g_writes_the_mass_then_fails", "", "0", false, {0}},
    EstimateCase{"mass_rounding_to_0_fails_after_writing_it", "", "0.4", false, {0}},
    EstimateCase{"mass_beyond_32_bits_writes_nothing", "C6-5", "3000000000", false, {}},
    EstimateCase{"empty_mass", "C6-5", "", false, {}},
    EstimateCase{"letters", "C6-5", "abc", false, {}},
    EstimateCase{"unit_after_the_number", "C6-5", "50g", false, {}},
    EstimateCase{"full_width_digits", "C6-5", "\xef\xbc\x95\xef\xbc\x90", false, {}}),
    [](const auto &info) { return info.param.name; });

TEST(RoughEstimate, FailsAtTheStepThatLeaves32BitsKeepingTheStepsBefore)
{
    // m = 1 g: v = R(3e6 / 0.001) = 3e9 does not fit.
    const auto speedTooLarge = ComputeRoughEstimate(RoughEstimateInput{0, 0, 3e6, 0, 1});
    ASSERT_FALSE(speedTooLarge);
    EXPECT_EQ(speedTooLarge.error().Obtained, (std::vector<std::int32_t>{1}));

    // v = 2e9 fits, tc = R(2e9 / 19.6) = 102040816, h = tc * 1e9 does not.
    const auto altitudeTooLarge = ComputeRoughEstimate(RoughEstimateInput{0, 0, 2e6, 0, 1});
    ASSERT_FALSE(altitudeTooLarge);
    EXPECT_EQ(altitudeTooLarge.error().Obtained, (std::vector<std::int32_t>{1, 2000000000, 102040816}));
}

TEST(RoughEstimate, ReadsTheBurnFiguresOnlyAfterWritingTheAverageMass)
{
    const auto outcome = ComputeRoughEstimate(RoughEstimateTexts{"25.8", "12.48", "10", "x", "50"});
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error().Obtained, (std::vector<std::int32_t>{70}));
}

} // namespace
} // namespace altivane
