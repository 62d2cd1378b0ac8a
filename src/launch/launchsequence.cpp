/*
 * Runs the launch animation in three steps that share one LaunchState. StartLaunchSequence resets
 * the clock and picks a rise step from the altitude. CountdownTick advances the clock through the
 * sky pictures until it hands over to the rise timer. RiseTick lifts the sprite by a step that
 * shrinks until it falls below zero. Each step returns a LaunchView that sets only what the window
 * must change.
 */
#include "launch/launchsequence.h"

#include <array>

namespace altivane {

namespace {

constexpr std::int32_t ClockStart = 10;
constexpr std::int32_t ClockStep = 10;
constexpr std::int32_t TwoAfter = 190;
constexpr std::int32_t OneAfter = 380;
constexpr std::int32_t FireAfter = 590;
constexpr std::int32_t ClearSkyAfter = 800;
constexpr std::int32_t RiseSlowdown = 2; // [twips] per tick

struct RiseStepRow {
    std::int32_t AltitudeAbove; // [m]
    std::int32_t RiseStep;      // [twips]
};

// The higher the flight, the faster the sprite leaves; the first row that the altitude exceeds.
constexpr std::array<RiseStepRow, 7> RiseSteps{{
    {600, 125},
    {400, 120},
    {150, 110},
    {100, 100},
    {50, 90},
    {5, 80},
    {0, 20},
}};

} // namespace

LaunchView StartLaunchSequence(LaunchState &state, std::int32_t runNumber, std::int32_t altitude)
{
    if (runNumber == state.ShownRunNumber)
        return {};
    // Rows run from the highest altitude down, so the first match wins: 120 m exceeds 100 but not
    // 150, which gives a step of 100.
    for (const RiseStepRow &row : RiseSteps) {
        if (altitude > row.AltitudeAbove) {
            state.RiseStep = row.RiseStep;
            break;
        }
    }
    state.SequenceClock = ClockStart;
    // The count is incremented rather than set to runNumber, so the guard above skips a run only
    // when its number equals the count of sequences already started.
    ++state.ShownRunNumber;

    LaunchView view;
    view.Picture = SkyPicture::Three;
    view.SpriteTop = SpriteStartTop;
    view.PlayLaunchSound = true;
    view.ShowResult = true;
    view.CountdownTimer = true;
    // Left running, the previous rise would move the new sprite during the countdown.
    view.RiseTimer = false;
    return view;
}

LaunchView CountdownTick(LaunchState &state)
{
    state.SequenceClock += ClockStep;
    LaunchView view;
    if (state.SequenceClock > TwoAfter)
        view.Picture = SkyPicture::Two;
    if (state.SequenceClock > OneAfter)
        view.Picture = SkyPicture::One;
    if (state.SequenceClock > FireAfter) {
        view.Picture = SkyPicture::Fire;
        view.RiseTimer = true;
        view.CountdownTimer = false;
    }
    return view;
}

LaunchView RiseTick(LaunchState &state, std::int32_t spriteTop)
{
    LaunchView view;
    view.SpriteTop = spriteTop - state.RiseStep;
    state.RiseStep -= RiseSlowdown;
    state.SequenceClock += ClockStep;
    if (state.SequenceClock > ClearSkyAfter) {
        view.Picture = SkyPicture::Clear;
        view.CountdownTimer = false;
    }
    if (state.RiseStep < 0) {
        view.RiseTimer = false;
        view.ShowFlightFigures = true;
    }
    return view;
}

} // namespace altivane
