/*
 * Tests the numeric helpers used for rounding, storing and showing design values. These are
 * RoundHalfEven to a 32-bit integer, StoreSingle's narrowing to float, RoundOneDecimal,
 * ShortestDecimal and DisplayNumber. Parameterised cases pin the rules at their edges, and each
 * case's name field becomes the gtest case name. Two sweep tests then compare RoundOneDecimal and
 * DisplayNumber with readings built independently from printf output, over tens of thousands of
 * floats.
 */
#include "design/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <cmath>
#include <limits>

namespace altivane {
namespace {

struct HalfEvenCase {
    const char *name;
    double value;
    std::int32_t expected;
};

class HalfEvenTest : public testing::TestWithParam<HalfEvenCase> {};

TEST_P(HalfEvenTest, RoundsToNearestWithHalvesToEven)
{
    const auto rounded = RoundHalfEven(GetParam().value);
    // An empty result means the value could not be rounded into range.
    ASSERT_TRUE(rounded);
    EXPECT_EQ(rounded.value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rounding, HalfEvenTest, testing::Values(
    HalfEvenCase{"two_and_a_half_goes_down", 2.5, 2},
    HalfEvenCase{"three_and_a_half_goes_up", 3.5, 4},
    HalfEvenCase{"four_and_a_half_goes_down", 4.5, 4},
    HalfEvenCase{"minus_half_goes_to_zero", -0.5, 0},
    HalfEvenCase{"minus_one_and_a_half_goes_to_minus_two", -1.5, -2},
    HalfEvenCase{"just_below_a_half_goes_down", 410761.49, 410761},
    HalfEvenCase{"quotient_above_a_half_goes_up", 410761.96, 410762},
    HalfEvenCase{"largest_int32", 2147483647.0, 2147483647},
    HalfEvenCase{"smallest_int32", -2147483648.0, -2147483647 - 1}),
    [](const auto &info) { return info.param.name; });

TEST(HalfEven, FailsOutsideThe32BitRangeAndOnNaN)
{
    EXPECT_FALSE(RoundHalfEven(2147483647.5));  // rounds to 2^31 (even)
    EXPECT_FALSE(RoundHalfEven(-2147483649.0));
    EXPECT_FALSE(RoundHalfEven(std::nan("")));
    EXPECT_FALSE(RoundHalfEven(INFINITY));
}

TEST(StoreSingle, KeepsFiniteValuesAndFailsOnOverflowAndNaN)
{
    EXPECT_EQ(StoreSingle(0.1).value(), 0.1f);
    EXPECT_EQ(StoreSingle(static_cast<double>(FLT_MAX)).value(), FLT_MAX);
    EXPECT_EQ(StoreSingle(-1e-300).value(), -0.0f); // underflow is not an overflow
    // A relative excess of 1e-7 is more than half a float step at FLT_MAX (about 6e-8 relative),
    // so the value cannot round back down to FLT_MAX and must count as overflow.
    EXPECT_FALSE(StoreSingle(static_cast<double>(FLT_MAX) * 1.0000001));
    EXPECT_FALSE(StoreSingle(-1e39));
    EXPECT_FALSE(StoreSingle(std::nan("")));
    EXPECT_FALSE(StoreSingle(-INFINITY));
}

struct OneDecimalCase {
    const char *name;
    float value;
    double expected;
};

class OneDecimalTest : public testing::TestWithParam<OneDecimalCase> {};

TEST_P(OneDecimalTest, HalvesAwayFromZero)
{
    // Exact comparison: the result must be the very double the literal gives, such as 311.3, not a
    // neighbour of it.
    EXPECT_EQ(RoundOneDecimal(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rounding, OneDecimalTest, testing::Values(
    OneDecimalCase{"quarter_goes_up", 0.25f, 0.3},
    OneDecimalCase{"minus_quarter_goes_down", -0.25f, -0.3},
    OneDecimalCase{"small_goes_to_zero", 0.04f, 0.0},
    OneDecimalCase{"small_negative_goes_to_zero", -0.04f, 0.0},
    OneDecimalCase{"centre_of_pressure", 311.26f, 311.3},
    // 0.35f is 0.3499999940..., read as the 0.35 the user sees.
    OneDecimalCase{"float_below_a_written_half", 0.35f, 0.4},
    OneDecimalCase{"carry_into_the_units", 9.96f, 10.0},
    OneDecimalCase{"already_one_decimal", 24.8f, 24.8},
    OneDecimalCase{"whole_number", 290.0f, 290.0},
    OneDecimalCase{"large_value", 1234567.0f, 1234567.0}),
    [](const auto &info) { return info.param.name; });

struct TextCase {
    const char *name;
    double value;
    const char *expected;
};

class ShortestDecimalTest : public testing::TestWithParam<TextCase> {};

TEST_P(ShortestDecimalTest, WritesPlainShortestText)
{
    EXPECT_EQ(ShortestDecimal(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ShortestDecimalTest, testing::Values(
    TextCase{"decimal", 5.6, "5.6"},
    TextCase{"leading_zero", 0.36, "0.36"},
    TextCase{"whole_without_point", 21.0, "21"},
    TextCase{"zero", 0.0, "0"},
    TextCase{"negative", -12.48, "-12.48"},
    TextCase{"large_whole_without_exponent", 1e21, "1000000000000000000000"},
    TextCase{"small_without_exponent", 0.00012, "0.00012"},
    TextCase{"every_digit_kept", 0.1 + 0.2, "0.30000000000000004"}),
    [](const auto &info) { return info.param.name; });

struct DisplayCase {
    const char *name;
    float value;
    const char *expected;
};

class DisplayNumberTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayNumberTest, WritesAtMostSevenSignificantDigits)
{
    EXPECT_EQ(DisplayNumber(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, DisplayNumberTest, testing::Values(
    DisplayCase{"whole", 370.0f, "370"},
    DisplayCase{"one_decimal", 24.8f, "24.8"},
    DisplayCase{"below_one", 0.9f, "0.9"},
    DisplayCase{"float_noise_dropped", 0.0248f * 1000.0f, "24.8"},
    DisplayCase{"seven_digits", 1234567.0f, "1234567"},
    DisplayCase{"beyond_seven_digits_rounded", 123456789.0f, "123456800"},
    DisplayCase{"negative", -0.3f, "-0.3"},
    DisplayCase{"zero", 0.0f, "0"}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace altivane

namespace altivane {
namespace {

// An independent reading of the display rounding: print seven significant digits, then round the
// printed decimal at the tenths with halves away from zero.
double PrintedRoundOneDecimal(float value)
{
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.6e", static_cast<double>(std::fabs(value)));
    std::string digits;
    for (const char *p = printed; *p != 'e'; ++p) {
        if (*p != '.')
            digits += *p;
    }
    // "%.6e" prints seven digits d.dddddd, so their integer times 10^(exponent - 6) is the value.
    // For example, 311.26f prints 3.112600e+02, giving digits 3112600 and power -4.
    const int power = std::atoi(std::strchr(printed, 'e') + 1) - 6; // value = digits * 10^power
    long double tenths = 0;
    // With power -1 or above, the seven digits end at or before the tenths, so the tenths count is
    // exact. For example, 1234567 gives 12345670.
    if (power >= -1) {
        tenths = std::stold(digits) * std::pow(10.0L, power + 1);
    } else {
        // For 311.26: keep = 7 - 4 + 1 = 4, kept is "3112", and the dropped digit '6' rounds it up
        // to 3113, which is 311.3.
        const int keep = static_cast<int>(digits.size()) + power + 1; // digits down to the tenths
        const std::string kept = keep > 0 ? digits.substr(0, static_cast<std::size_t>(keep)) : "0";
        // When keep is 0 the first digit itself is dropped: 0.04 gives '4' and rounds to 0, while
        // 0.05 gives '5' and rounds to 0.1. When keep is negative, the dropped digit is taken as
        // '0'.
        const char dropped = keep >= 0 && keep < static_cast<int>(digits.size()) ? digits[std::size_t(keep)] : '0';
        tenths = std::stold(kept) + (dropped >= '5' ? 1 : 0);
    }
    const double result = static_cast<double>(tenths) / 10.0;
    // The magnitude was rounded, which makes halves go away from zero. The sign comes back only on
    // a non-zero result.
    return value < 0 && result != 0 ? -result : result;
}

TEST(OneDecimal, AgreesWithThePrintedDigitsAcrossTheRange)
{
    // Every float of a few dense stretches (halves at the hundredths included) and a sweep of magnitudes.
    std::vector<float> samples;
    // Each start runs through 20000 consecutive floats via nextafter. This covers every float in
    // those stretches, including halves at the hundredths.
    for (float start : {0.0f, 0.2f, 9.9f, 311.2f, 99999.9f}) {
        float x = start;
        for (int i = 0; i < 20000; ++i, x = std::nextafter(x, 1e30f))
            samples.push_back(x);
    }
    // A geometric sweep in 0.07% steps over eighteen decades, roughly 59,000 samples.
    for (double magnitude = 1e-6; magnitude < 1e12; magnitude *= 1.0007)
        samples.push_back(static_cast<float>(magnitude));
    for (float x : samples) {
        // ASSERT stops at the first mismatch, and hexfloat prints the failing float exactly.
        ASSERT_EQ(RoundOneDecimal(x), PrintedRoundOneDecimal(x)) << std::hexfloat << x;
        ASSERT_EQ(RoundOneDecimal(-x), PrintedRoundOneDecimal(-x)) << std::hexfloat << -x;
    }
}

TEST(DisplayNumber, AgreesWithSevenPrintedDigitsAcrossTheRange)
{
    // Where printf's "%.7g" writes plainly (10^-4 up to 10^7) it gives the launch display's text.
    std::vector<float> samples;
    // The 8388000 stretch crosses 2^23, where the float spacing grows from 0.5 to 1.
    for (float start : {1e-4f, 0.0999f, 0.2f, 9.9f, 311.2f, 99999.9f, 8388000.0f}) {
        float x = start;
        for (int i = 0; i < 20000; ++i, x = std::nextafter(x, 1e30f))
            samples.push_back(x);
    }
    // The bounds stay inside the range where "%.7g" writes without an exponent, so printf's text
    // is a fair reference.
    for (double magnitude = 1e-4; magnitude < 1e7; magnitude *= 1.0007)
        samples.push_back(static_cast<float>(magnitude));
    char printed[64];
    for (float x : samples) {
        for (float value : {x, -x}) {
            std::snprintf(printed, sizeof printed, "%.7g", static_cast<double>(value));
            ASSERT_EQ(DisplayNumber(value), printed) << std::hexfloat << value;
        }
    }
}

} // namespace
} // namespace altivane
