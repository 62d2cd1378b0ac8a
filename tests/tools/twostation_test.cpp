#include "tools/twostation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace altivane {
namespace {

double Degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

struct TrackCase {
    const char *name;
    TwoStationReadings in;
    double h1, h2; // hand-derived heights [m]
    bool closed;
};

class TwoStationTest : public testing::TestWithParam<TrackCase> {};

TEST_P(TwoStationTest, HeightsMeanAndClosure)
{
    const TrackCase &c = GetParam();
    const auto track = MeasureTwoStations(c.in);
    ASSERT_TRUE(track);
    EXPECT_NEAR(track->Altitude1, c.h1, 1e-9);
    EXPECT_NEAR(track->Altitude2, c.h2, 1e-9);
    const double mean = (c.h1 + c.h2) / 2;
    EXPECT_NEAR(track->Altitude, mean, 1e-9);
    EXPECT_NEAR(track->Closure, std::abs(c.h1 - c.h2) / mean, 1e-12);
    EXPECT_EQ(track->Closed, c.closed);
}

INSTANTIATE_TEST_SUITE_P(Geometry, TwoStationTest, testing::Values(
    // 45° + 45°: a right angle at the rocket, d1 = d2 = 100·sin 45° = 70.7107; tan 45° = 1; + 1.5 m eyes.
    TrackCase{"symmetric", {100, 45, 45, 45, 45, 1.5}, 100 * std::sqrt(0.5) + 1.5, 100 * std::sqrt(0.5) + 1.5, true},
    // 30° + 60°: right angle at the rocket, d1 = 100·sin 60° = 86.60, d2 = 100·sin 30° = 50;
    // h1 = 86.60·tan 30° = 50, h2 = 50·tan 45° = 50.
    TrackCase{"asymmetric", {100, 30, 30, 60, 45, 0}, 50, 50, true},
    // 60° + 60°: equilateral, d1 = d2 = 100; h1 = 100·tan 45° = 100, h2 = 100·0.91 = 91:
    // closure 9 / 95.5 = 0.094, within 10 %.
    TrackCase{"closure_within_ten_percent", {100, 60, 45, 60, Degrees(std::atan(0.91)), 0}, 100, 91, true},
    // h2 = 100·0.89 = 89: closure 11 / 94.5 = 0.116, a doubtful track.
    TrackCase{"closure_over_ten_percent", {100, 60, 45, 60, Degrees(std::atan(0.89)), 0}, 100, 89, false},
    // Level sight from one station: its height is the eye height alone.
    TrackCase{"level_sight", {100, 60, 45, 60, 0, 1.5}, 101.5, 1.5, false}),
    [](const auto &info) { return info.param.name; });

struct RefusedCase {
    const char *name;
    TwoStationReadings in;
    TwoStationField field;
    TwoStationReason reason;
};

class TwoStationRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(TwoStationRefusedTest, NamesTheFieldAndTheReason)
{
    const RefusedCase &c = GetParam();
    const auto track = MeasureTwoStations(c.in);
    ASSERT_FALSE(track);
    EXPECT_EQ(track.error().Field, c.field);
    EXPECT_EQ(track.error().Reason, c.reason);
}

using F = TwoStationField;
using R = TwoStationReason;
INSTANTIATE_TEST_SUITE_P(Refused, TwoStationRefusedTest, testing::Values(
    RefusedCase{"elevation_of_ninety_degrees", {100, 45, 90, 45, 45, 0}, F::Elevation1, R::ElevationOutOfRange},
    RefusedCase{"negative_elevation", {100, 45, 45, 45, -1, 0}, F::Elevation2, R::ElevationOutOfRange},
    // Sight lines parallel (90° + 90°) or opening away from each other never cross.
    RefusedCase{"parallel_sight_lines", {100, 90, 45, 90, 45, 0}, F::Azimuth2, R::AzimuthsDoNotMeet},
    RefusedCase{"diverging_sight_lines", {100, 120, 45, 70, 45, 0}, F::Azimuth2, R::AzimuthsDoNotMeet},
    RefusedCase{"sight_along_the_baseline", {100, 0, 45, 45, 45, 0}, F::Azimuth1, R::AzimuthsDoNotMeet},
    RefusedCase{"behind_the_baseline", {100, 45, 45, -30, 45, 0}, F::Azimuth2, R::AzimuthsDoNotMeet},
    RefusedCase{"no_baseline", {0, 45, 45, 45, 45, 0}, F::Baseline, R::BaselineNotPositive},
    RefusedCase{"below_the_ground", {100, 45, 0, 45, 0, -2}, F::EyeHeight, R::NoAltitude}),
    [](const auto &info) { return info.param.name; });

TEST(TwoStationTexts, ReadsTheFieldsAndNamesTheFirstThatIsNoNumber)
{
    const auto track = MeasureTwoStations(TwoStationTexts{"100", "30", "30", "60", "45", ""});
    ASSERT_TRUE(track);
    EXPECT_NEAR(track->Altitude, 50, 1e-9); // the asymmetric case, an empty eye height being 0

    const auto bad = MeasureTwoStations(TwoStationTexts{"100", "30", "３０", "60", "x", "1.5"});
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().Field, F::Elevation1);
    EXPECT_EQ(bad.error().Reason, R::NotANumber);
}

} // namespace
} // namespace altivane
