/*
 * Tests that MeasureAltitude turns distance, eye-height and angle texts into a single-precision
 * altitude, distance × tan(angle) + height, and that AltitudeText writes it as the label shows.
 * Each parameterised row passes its result straight through AltitudeText, so a row passes only if
 * both functions agree. Separate tests check the raw float at 90° and that unreadable texts or
 * single-precision overflow give an empty result.
 */
#include "tools/measurement.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace altivane {
namespace {

// One row is the three texts as typed plus the expected label; name becomes the gtest case name.
struct MeasureCase {
    const char *name;
    const char *distance, *height, *angle;
    const char *shown; // the label text
};

class MeasureTest : public testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureTest, ShowsTheAltitudeReached)
{
    const MeasureCase &c = GetParam();
    const auto altitude = MeasureAltitude(c.distance, c.height, c.angle);
    // Asserting first stops value() from being read on an empty result.
    ASSERT_TRUE(altitude);
    EXPECT_EQ(AltitudeText(altitude.value()), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Readings, MeasureTest, testing::Values(
    // The single-precision 45° has a tangent that rounds to exactly 1.
    MeasureCase{"forty_five_degrees", "100", "1.5", "45", "101.5"},
    // 50 * tan 30° + 1.6 = 30.47
    MeasureCase{"thirty_degrees", "50", "1.6", "30", "30.5"},
    MeasureCase{"whole_metres_without_a_point", "100", "0", "45", "100"},
    MeasureCase{"level_sight_gives_the_eye_height", "100", "1.5", "0", "1.5"},
    // 90° in single precision lies just beyond the right angle: tan = -22877332, H = -2287733198.5.
    MeasureCase{"ninety_degrees_is_large_and_negative", "100", "1.5", "90", "-2.287733E+09"},
    MeasureCase{"negative_readings_are_computed", "-100", "1.5", "45", "-98.5"}),
    [](const auto &info) { return info.param.name; });

// Compares the float itself, so the label's rounding cannot hide the single-precision tangent of
// 90°.
TEST(Measure, NinetyDegreesTangentIsTheSinglePrecisionOne)
{
    const auto altitude = MeasureAltitude("1", "0", "90");
    ASSERT_TRUE(altitude);
    EXPECT_EQ(altitude.value(), -22877332.0f);
}

TEST(Measure, FailsOnTextsThatAreNoNumberAndOnSinglePrecisionOverflow)
{
    // Six triples each spoil one text (empty, letters, a trailing unit, non-ASCII digits); the
    // last two are numeric but overflow single precision.
    for (const auto &[distance, height, angle] : std::initializer_list<std::array<const char *, 3>>{
             {"", "1.5", "45"}, {"100", "", "45"}, {"100", "1.5", ""},
             {"abc", "1.5", "45"}, {"100", "1.5m", "45"}, {"100", "1.5", "\xef\xbc\x94\xef\xbc\x95"},
             {"100", "1.5", "1e41"},   // the angle in radians, 1.7e39, is beyond single precision
             {"1e38", "0", "80"}})     // H = 5.7e38
        EXPECT_FALSE(MeasureAltitude(distance, height, angle)) << distance << ' ' << height << ' ' << angle;
}

struct TextCase {
    const char *name;
    float altitude;
    const char *shown;
};

class AltitudeTextTest : public testing::TestWithParam<TextCase> {};

// Takes a float directly, so formatting is tested apart from measuring.
TEST_P(AltitudeTextTest, RoundsToTenthsAndWritesTheShortForm)
{
    EXPECT_EQ(AltitudeText(GetParam().altitude), GetParam().shown);
}

// Rows at 9999999 and 1e7 pin where the plain form gives way to the exponent form with seven
// significant digits.
INSTANTIATE_TEST_SUITE_P(Texts, AltitudeTextTest, testing::Values(
    TextCase{"tenths_kept", 101.5f, "101.5"},
    TextCase{"hundredths_dropped_and_the_zero_tenth_with_them", 123.04f, "123"},
    TextCase{"below_one_gets_a_leading_zero", 0.44f, "0.4"},
    TextCase{"below_a_twentieth_is_zero", 0.04f, "0"},
    TextCase{"half_a_tenth_goes_away_from_zero", 0.25f, "0.3"},
    // 0.35f is 0.3499999940…: the displayed digits, not the binary value, decide, as on the command line.
    TextCase{"a_half_that_is_not_exact_in_binary_goes_up", 0.35f, "0.4"},
    TextCase{"a_negative_half_not_exact_in_binary_goes_down", -0.35f, "-0.4"},
    TextCase{"negative_half_a_tenth_goes_away_from_zero", -0.25f, "-0.3"},
    TextCase{"below_ten_million_is_plain", 9999999.0f, "9999999"},
    TextCase{"ten_million_takes_the_exponent_form", 1e7f, "1E+07"},
    TextCase{"seven_significant_digits_in_exponent_form", 12345678.0f, "1.234568E+07"},
    TextCase{"largest_single", FLT_MAX, "3.402823E+38"}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace altivane
