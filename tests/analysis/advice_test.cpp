/*
 * Checks that Advice joins a sentence on the length-to-diameter ratio with one on the stability
 * ratio, in that order with nothing between, and that each boundary value lands on the sentence
 * its row names; LengthRatio is checked for a body without diameter.
 */
#include "analysis/advice.h"

#include <gtest/gtest.h>

#include <string>

namespace altivane {
namespace {

// The three length sentences open with a full-width space and the stability sentences do not, so
// each expected text is a plain concatenation of one of each.
const std::string Stubby = "　全長に対するボディー直径が大きいようです。";
const std::string Matched = "　全長とボディー直径の関係は良好です。";
const std::string Slender = "　全長に対するボディー直径が小さいようです。";
const std::string Unstable = "安定性が負となっているため、宙返りをするような力が働いています。"
                             "重心位置などをもう一度設定しなおしてください。";
const std::string Overlap = "重心と圧力中心が重なっているため、発生した迎え角が元に戻りにくくなっています。";
const std::string Ideal = "重心と圧力中心が理想的な位置にあるので、良好な飛行が期待できます。";
const std::string NoseHeavy =
    "重心が前過ぎるため、静安定は強いのですが、横風などによって姿勢や方向が変化しやすくなってしまいます。";

// name also becomes the gtest case name through the lambda at the instantiation, so it must stay
// letters, digits and underscores.
struct AdviceCase {
    const char *name;
    float lengthRatio;
    float stability;
    std::string expected;
};

class AdviceTest : public testing::TestWithParam<AdviceCase> {};

TEST_P(AdviceTest, JoinsTheLengthAndStabilitySentences)
{
    EXPECT_EQ(Advice(GetParam().lengthRatio, GetParam().stability), GetParam().expected);
}

// Each boundary belongs to the sentence named in its row.
INSTANTIATE_TEST_SUITE_P(Boundaries, AdviceTest, testing::Values(
    AdviceCase{"reference_design", 14.92f, 0.857f, Matched + Ideal},
    AdviceCase{"ratio_10_is_stubby", 10, 1, Stubby + Ideal},
    AdviceCase{"ratio_just_above_10_is_matched", 10.000001f, 1, Matched + Ideal},
    AdviceCase{"ratio_30_is_slender", 30, 1, Slender + Ideal},
    AdviceCase{"negative_stability", 20, -0.001f, Matched + Unstable},
    AdviceCase{"stability_0_overlaps", 20, 0, Matched + Overlap},
    AdviceCase{"stability_0_5_is_ideal", 20, 0.5f, Matched + Ideal},
    AdviceCase{"stability_just_below_0_5_overlaps", 20, 0.49999997f, Matched + Overlap},
    AdviceCase{"stability_1_5_is_nose_heavy", 20, 1.5f, Matched + NoseHeavy},
    AdviceCase{"stability_just_below_1_5_is_ideal", 20, 1.4999999f, Matched + Ideal}),
    [](const auto &info) { return info.param.name; });

// 370 / 24.8 is about 14.92, the ratio the reference_design row uses; a zero diameter yields no
// value at all rather than a quotient.
TEST(LengthRatio, FailsForABodyWithoutDiameter)
{
    EXPECT_FLOAT_EQ(LengthRatio(370, 24.8f).value(), 370 / 24.8f);
    EXPECT_FALSE(LengthRatio(370, 0));
}

} // namespace
} // namespace altivane
