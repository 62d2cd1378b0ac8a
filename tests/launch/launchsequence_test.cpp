/*
 * Tests drive the launch sequence through SequenceDriver, which plays the window: it applies each
 * LaunchView returned by StartLaunchSequence, CountdownTick and RiseTick, taking only the fields a
 * view sets. LaunchState carries the clock, the rise step and the shown run number between calls,
 * so a test starts a sequence and then ticks whichever timer the last view left on. The countdown
 * takes 59 ticks from clock 10 to 600 and then hands over to the rise. Each rise tick lifts the
 * sprite by the step and lowers the step by 2, so step 110 rises 56 ticks and 3080 twips. A start
 * plays while fewer sequences than the run number have been shown.
 */
#include "launch/launchsequence.h"

#include <gtest/gtest.h>

namespace altivane {
namespace {

// Plays the window's part: applies each view and ticks whichever timer is enabled, counting ticks.
struct SequenceDriver {
    LaunchState state;
    SkyPicture picture = SkyPicture::Three;
    std::int32_t spriteTop = SpriteStartTop;
    bool countdownRunning = false;
    bool riseRunning = false;
    bool flightFiguresShown = false;
    int countdownTicks = 0;
    int riseTicks = 0;
    // Records the first rise tick at which the clear sky showed, and only that one.
    int clearSkyAtRiseTick = 0; // 0: the "FIRE!!" picture stayed

    // An unset view field leaves the driver's copy as it was, so an empty view changes nothing;
    // the flight figures, once shown, stay shown until Start clears them.
    void Apply(const LaunchView &view)
    {
        picture = view.Picture.value_or(picture);
        spriteTop = view.SpriteTop.value_or(spriteTop);
        countdownRunning = view.CountdownTimer.value_or(countdownRunning);
        riseRunning = view.RiseTimer.value_or(riseRunning);
        flightFiguresShown = flightFiguresShown || view.ShowFlightFigures;
    }

    void Start(std::int32_t runNumber, std::int32_t altitude)
    {
        Apply(StartLaunchSequence(state, runNumber, altitude));
        // The counters and the figures flag belong to one sequence and are cleared after the start
        // view is applied; the state is not reset, so the rise step the last sequence left carries
        // over.
        countdownTicks = riseTicks = clearSkyAtRiseTick = 0;
        flightFiguresShown = false;
    }

    void TickCountdown()
    {
        ++countdownTicks;
        Apply(CountdownTick(state));
    }

    void TickRise()
    {
        ++riseTicks;
        Apply(RiseTick(state, spriteTop));
        if (picture == SkyPicture::Clear && clearSkyAtRiseTick == 0)
            clearSkyAtRiseTick = riseTicks;
    }

    void RunToEnd()
    {
        // Both timers are checked on each pass, so the countdown tick that turns the rise on is
        // followed by a rise tick in the same pass; the loop ends once a view turns both off.
        while (countdownRunning || riseRunning) {
            if (countdownRunning)
                TickCountdown();
            if (riseRunning)
                TickRise();
        }
    }
};

struct CountdownCase {
    const char *name;
    int ticks;
    SkyPicture picture;
};

class CountdownTest : public testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownTest, ShowsItsPictureAfterSoManyTicks)
{
    // The clock starts at 10 and gains 10 a tick: above 190 after 19 ticks, 380 after 38, 590 after 59.
    SequenceDriver driver;
    driver.Start(1, 366);
    // A count of 0 checks the picture straight from the start view.
    while (driver.countdownTicks < GetParam().ticks)
        driver.TickCountdown();
    EXPECT_EQ(driver.picture, GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(Countdown, CountdownTest, testing::Values(
    CountdownCase{"three_at_the_start", 0, SkyPicture::Three},
    CountdownCase{"three_for_18_ticks", 18, SkyPicture::Three},
    CountdownCase{"two_from_tick_19", 19, SkyPicture::Two},
    CountdownCase{"two_until_tick_37", 37, SkyPicture::Two},
    CountdownCase{"one_from_tick_38", 38, SkyPicture::One},
    CountdownCase{"one_until_tick_58", 58, SkyPicture::One},
    CountdownCase{"fire_from_tick_59", 59, SkyPicture::Fire}),
    [](const auto &info) { return info.param.name; });

TEST(LaunchSequence, FireHandsTheClockAtSixHundredToTheRise)
{
    SequenceDriver driver;
    driver.Start(1, 366);
    EXPECT_TRUE(driver.countdownRunning);
    EXPECT_FALSE(driver.riseRunning);
    for (int i = 0; i < 59; ++i)
        driver.TickCountdown();
    // 10 + 59 × 10 = 600.
    EXPECT_EQ(driver.state.SequenceClock, 600);
    EXPECT_FALSE(driver.countdownRunning);
    EXPECT_TRUE(driver.riseRunning);
    EXPECT_EQ(driver.spriteTop, SpriteStartTop); // not moved during the countdown
}

TEST(LaunchSequence, ReferenceFlightRisesAndClearsTheSky)
{
    // Altitude 366 gives step 110: 110 + 108 + ... + 0 is 56 ticks and 56 × 55 = 3080 twips.
    SequenceDriver driver;
    driver.Start(1, 366);
    driver.RunToEnd();
    EXPECT_EQ(driver.countdownTicks, 59);
    EXPECT_EQ(driver.riseTicks, 56);
    EXPECT_EQ(driver.spriteTop, 4284 - 3080);
    EXPECT_EQ(driver.clearSkyAtRiseTick, 21); // the clock passes 800 at 600 + 21 × 10
    EXPECT_TRUE(driver.flightFiguresShown);
}

TEST(LaunchSequence, FlightFiguresWaitForTheEnd)
{
    SequenceDriver driver;
    driver.Start(1, 366);
    for (int i = 0; i < 59; ++i)
        driver.TickCountdown();
    // After 55 rise ticks the step is 110 − 2 × 55 = 0; the 56th tick moves by 0, ends the rise
    // and only then shows the figures.
    for (int i = 0; i < 55; ++i)
        driver.TickRise();
    EXPECT_FALSE(driver.flightFiguresShown);
    driver.TickRise();
    EXPECT_TRUE(driver.flightFiguresShown);
    EXPECT_FALSE(driver.riseRunning);
}

struct RiseCase {
    const char *name;
    std::int32_t altitude;
    std::int32_t riseStep;
    int riseTicks; // step / 2 + 1, rounded down
    // Upward travel of the sprite: for the odd step 125 the ticks move 125, 123, ..., 1, which is
    // 63 ticks and 63 × 63 = 3969 twips.
    std::int32_t rise;
};

class RiseStepTest : public testing::TestWithParam<RiseCase> {};

TEST_P(RiseStepTest, FollowsTheAltitude)
{
    SequenceDriver driver;
    driver.Start(1, GetParam().altitude);
    EXPECT_EQ(driver.state.RiseStep, GetParam().riseStep);
    driver.RunToEnd();
    EXPECT_EQ(driver.riseTicks, GetParam().riseTicks);
    EXPECT_EQ(SpriteStartTop - driver.spriteTop, GetParam().rise);
}

// Each band's lower edge belongs to the band below it.
INSTANTIATE_TEST_SUITE_P(Bands, RiseStepTest, testing::Values(
    RiseCase{"above_600", 601, 125, 63, 3969},
    RiseCase{"exactly_600", 600, 120, 61, 3660},
    RiseCase{"above_400", 401, 120, 61, 3660},
    RiseCase{"exactly_400", 400, 110, 56, 3080},
    RiseCase{"above_150", 151, 110, 56, 3080},
    RiseCase{"exactly_150", 150, 100, 51, 2550},
    RiseCase{"above_100", 101, 100, 51, 2550},
    RiseCase{"exactly_100", 100, 90, 46, 2070},
    RiseCase{"above_50", 51, 90, 46, 2070},
    RiseCase{"exactly_50", 50, 80, 41, 1640},
    RiseCase{"above_5", 6, 80, 41, 1640},
    RiseCase{"exactly_5", 5, 20, 11, 110},
    RiseCase{"one_metre", 1, 20, 11, 110},
    // On the program's first sequence the step is still 0: one tick, no movement.
    RiseCase{"zero_on_the_first_sequence", 0, 0, 1, 0}),
    [](const auto &info) { return info.param.name; });

// Step 20 gives only 11 rise ticks, so the clock stops at 600 + 11 × 10 = 710, short of the 800
// that clears the sky.
TEST(LaunchSequence, ShortRiseEndsBeforeTheSkyClears)
{
    SequenceDriver driver;
    driver.Start(1, 5);
    driver.RunToEnd();
    EXPECT_EQ(driver.riseTicks, 11);
    EXPECT_EQ(driver.clearSkyAtRiseTick, 0);
    EXPECT_EQ(driver.picture, SkyPicture::Fire);
}

TEST(LaunchSequence, NoAltitudeKeepsTheStepTheLastSequenceLeft)
{
    // The reference rise ends with the step at -2, so a flight of 0 m sinks the sprite 2 twips.
    SequenceDriver driver;
    driver.Start(1, 366);
    driver.RunToEnd();
    // Altitude 0 sets no new step, so the −2 left by the first rise is used.
    driver.Start(2, 0);
    EXPECT_EQ(driver.state.RiseStep, -2);
    driver.RunToEnd();
    EXPECT_EQ(driver.riseTicks, 1);
    EXPECT_EQ(driver.spriteTop, SpriteStartTop + 2);
}

TEST(LaunchSequence, TheSameRunNumberDoesNotReplay)
{
    SequenceDriver driver;
    driver.Start(1, 366);
    driver.RunToEnd();
    const LaunchState before = driver.state;
    // A repeated run number returns an empty view, which the window applies as no change.
    EXPECT_EQ(StartLaunchSequence(driver.state, 1, 366), LaunchView{});
    EXPECT_EQ(driver.state.ShownRunNumber, before.ShownRunNumber);
    EXPECT_EQ(driver.state.RiseStep, before.RiseStep);
    EXPECT_EQ(driver.state.SequenceClock, before.SequenceClock);
}

TEST(LaunchSequence, StartingCountsSequencesNotRunNumbers)
{
    // Run number 3 with one sequence shown: this start shows the second, and 3 would play again.
    LaunchState state;
    state.ShownRunNumber = 1;
    EXPECT_TRUE(StartLaunchSequence(state, 3, 366).PlayLaunchSound);
    EXPECT_EQ(state.ShownRunNumber, 2);
    EXPECT_TRUE(StartLaunchSequence(state, 3, 366).PlayLaunchSound);
    // Two starts have raised the shown count to 3, equal to the run number, so this one does not
    // play.
    EXPECT_FALSE(StartLaunchSequence(state, 3, 366).PlayLaunchSound);
}

TEST(LaunchSequence, ANewSequenceStopsTheRiseStillRunning)
{
    SequenceDriver driver;
    driver.Start(1, 366);
    // 59 countdown ticks, then 10 rise ticks, leaving the rise mid-flight.
    for (int i = 0; i < 59 + 10; ++i)
        driver.countdownRunning ? driver.TickCountdown() : driver.TickRise();
    ASSERT_TRUE(driver.riseRunning);
    // The new start turns the rise off, puts the sprite back and restarts the clock at 10; the
    // second sequence then plays in full, as the first would.
    driver.Start(2, 366);
    EXPECT_FALSE(driver.riseRunning);
    EXPECT_TRUE(driver.countdownRunning);
    EXPECT_EQ(driver.spriteTop, SpriteStartTop);
    EXPECT_EQ(driver.state.SequenceClock, 10);
    driver.RunToEnd();
    EXPECT_EQ(driver.countdownTicks, 59);
    EXPECT_EQ(driver.spriteTop, 4284 - 3080);
}

// The first start sets the picture, the sprite, both timers, the sound and the result, but leaves
// the flight figures unset.
TEST(LaunchSequence, StartFillsTheResultAndPlaysTheSound)
{
    LaunchState state;
    LaunchView expected;
    expected.Picture = SkyPicture::Three;
    expected.SpriteTop = SpriteStartTop;
    expected.CountdownTimer = true;
    expected.RiseTimer = false;
    expected.PlayLaunchSound = true;
    expected.ShowResult = true;
    EXPECT_EQ(StartLaunchSequence(state, 1, 366), expected);
}

} // namespace
} // namespace altivane
