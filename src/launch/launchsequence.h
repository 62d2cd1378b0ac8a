#pragma once

#include <cstdint>
#include <optional>

namespace altivane {

// The launch display's state that belongs to the program, not to one window: a display closed by
// its close box hands it on, and the next display starts from it.
struct LaunchState {
    std::int32_t ShownRunNumber = 0; // number of launch sequences started
    std::int32_t RiseStep = 0;       // the sprite's rise per rising tick [twips]
    std::int32_t SequenceClock = 0;  // advanced by 10 on every tick of either timer
};

// The sky pictures, by their index in the image list.
enum class SkyPicture {
    Two = 1,
    One = 2,
    Fire = 3,   // "FIRE!!"
    Clear = 4,  // no text
    Three = 5,
};

inline constexpr std::int32_t SpriteStartTop = 4284; // [twips]
inline constexpr int CountdownIntervalMs = 10;       // the design intervals of the two timers
inline constexpr int RiseIntervalMs = 2;

// The tick counts of the sequence were made for a system clock that ticks about every 55 ms: then
// each countdown number stands about a second and the rise lasts about three.
inline constexpr int SystemClockTickMs = 55;

// The interval a timer is given for a design interval [ms]: rounded up to whole clock ticks, so
// that 10 ms and 2 ms both give one tick per clock tick.
constexpr int EffectiveInterval(int designIntervalMs)
{
    return (designIntervalMs + SystemClockTickMs - 1) / SystemClockTickMs * SystemClockTickMs;
}

// What the window has to change after one step of the sequence; what is not set stays as it is.
struct LaunchView {
    std::optional<SkyPicture> Picture;
    std::optional<std::int32_t> SpriteTop; // [twips]
    std::optional<bool> CountdownTimer;    // Timer1 enabled or disabled
    std::optional<bool> RiseTimer;         // Timer2 enabled or disabled
    bool PlayLaunchSound = false;
    bool ShowResult = false;        // fill the design and stability labels, empty the three end labels
    bool ShowFlightFigures = false; // altitude, speed and advice: the sequence is over

    bool operator==(const LaunchView &) const = default;
};

// The window became active: starts a sequence unless this run number's sequence was already
// started. The rise step follows the altitude [m]; an altitude of 0 or less keeps the last step.
// A rise still running from the previous sequence is stopped.
LaunchView StartLaunchSequence(LaunchState &state, std::int32_t runNumber, std::int32_t altitude);

// One tick of the countdown timer: "2" from the 19th tick, "1" from the 38th, "FIRE!!" from the
// 59th, which hands over to the rise.
LaunchView CountdownTick(LaunchState &state);

// One tick of the rise timer, with the sprite's current top [twips]: the sprite rises by the rise
// step, which then shrinks by 2; the sky loses its text on the 21st tick; the sequence ends
// once the step is below 0.
LaunchView RiseTick(LaunchState &state, std::int32_t spriteTop);

} // namespace altivane
