#include "tools/measurement.h"
#include "tools/roughestimate.h"
#include "tools/toolfailure.h"

#include <gtest/gtest.h>

namespace altivane {
namespace {

// A refused tool input: the field to blame and the reason the window and the command line show.
struct RefusalCase {
    const char *name;
    std::array<const char *, 5> texts; // estimate: engine mass, propellant, impulse, duration, mass; measure: L, T, A
    ToolField field;
    ToolStep step;
    const char *reason;
};

void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.name;
}

class EstimateRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(EstimateRefusalTest, BlamesTheFieldAndSaysWhy)
{
    const RefusalCase &c = GetParam();
    const auto outcome = ComputeRoughEstimate(RoughEstimateTexts{c.texts[0], c.texts[1], c.texts[2], c.texts[3], c.texts[4]});
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error().Why.Field, c.field);
    EXPECT_EQ(outcome.error().Why.Step, c.step);
    EXPECT_EQ(ToolFailureReason(outcome.error().Why), c.reason);
}

// C6-5's labels: 25.8 g, 12.48 g, 10 N·s, 1.7 s.
INSTANTIATE_TEST_SUITE_P(Estimate, EstimateRefusalTest, testing::Values(
    RefusalCase{"blank_mass", {"25.8", "12.48", "10", "1.7", "  "}, ToolField::BaseMass, ToolStep::None,
                "本体重量 [g] が空欄です"},
    RefusalCase{"unit_after_the_mass", {"25.8", "12.48", "10", "1.7", "50g"}, ToolField::BaseMass, ToolStep::None,
                "本体重量 [g] の「50g」は半角の数値として読めません"},
    RefusalCase{"long_text_is_quoted_short", {"25.8", "12.48", "10", "1.7", "abcdefghijklmnopqrstuvwxyz"},
                ToolField::BaseMass, ToolStep::None, "本体重量 [g] の「abcdefghijklmnopqrst…」は半角の数値として読めません"},
    RefusalCase{"mass_beyond_a_double", {"25.8", "12.48", "10", "1.7", "1e400"}, ToolField::BaseMass, ToolStep::None,
                "本体重量 [g] の「1e400」は大きすぎて計算できません"},
    // 3000000000 + 25.8 - 6.24 does not fit 32 bits.
    RefusalCase{"average_mass_beyond_32_bits", {"25.8", "12.48", "10", "1.7", "3000000000"}, ToolField::BaseMass,
                ToolStep::AverageMass, "平均質量が大きくなりすぎて計算できません"},
    // No motor confirmed (labels "0") and 0 g: the average mass 0 divides the impulse.
    RefusalCase{"zero_average_mass", {"0", "0", "0", "0", "0"}, ToolField::BaseMass, ToolStep::BurnoutSpeed,
                "平均質量が 0 のため、燃焼終了速度を計算できません"},
    // 1 g with 3e6 N·s: v = 3e9 m/s does not fit 32 bits.
    RefusalCase{"burnout_speed_beyond_32_bits", {"0", "0", "3e6", "0", "1"}, ToolField::BaseMass, ToolStep::BurnoutSpeed,
                "燃焼終了速度が大きくなりすぎて計算できません"},
    RefusalCase{"engine_label_that_is_no_number", {"25.8", "12.48", "10", "x", "50"}, ToolField::ThrustDuration,
                ToolStep::None, "ｽﾗｽﾄﾃﾞｨﾚｰｼｮﾝ [sec] の「x」は半角の数値として読めません"}),
    [](const auto &info) { return info.param.name; });

class MeasureRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(MeasureRefusalTest, BlamesTheFieldAndSaysWhy)
{
    const RefusalCase &c = GetParam();
    const auto altitude = MeasureAltitude(c.texts[0], c.texts[1], c.texts[2]);
    ASSERT_FALSE(altitude);
    EXPECT_EQ(altitude.error().Field, c.field);
    EXPECT_EQ(altitude.error().Step, c.step);
    EXPECT_EQ(ToolFailureReason(altitude.error()), c.reason);
}

INSTANTIATE_TEST_SUITE_P(Measure, MeasureRefusalTest, testing::Values(
    RefusalCase{"blank_distance", {"", "1.5", "45"}, ToolField::Distance, ToolStep::None, "距離 (L) [m] が空欄です"},
    RefusalCase{"full_width_height", {"100", "\xef\xbc\x91", "45"}, ToolField::EyeHeight, ToolStep::None,
                "高さ (T) [m] の「\xef\xbc\x91」は半角の数値として読めません"},
    // The angle is read first: with two bad fields, the angle is named.
    RefusalCase{"angle_before_distance", {"abc", "1.5", "x"}, ToolField::Angle, ToolStep::None,
                "角度 (∠A) [度] の「x」は半角の数値として読めません"},
    // 1e41° is 1.7e39 rad, beyond single precision.
    RefusalCase{"angle_in_radians_beyond_single", {"100", "1.5", "1e41"}, ToolField::Angle, ToolStep::AngleRadians,
                "角度をラジアンにした値が大きくなりすぎて計算できません"},
    // H = 1e38 · tan 80° = 5.7e38.
    RefusalCase{"height_beyond_single", {"1e38", "0", "80"}, ToolField::Distance, ToolStep::Height,
                "到達高度が大きくなりすぎて計算できません"}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace altivane
