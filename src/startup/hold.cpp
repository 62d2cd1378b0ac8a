#include "startup/hold.h"

#include <cmath>

namespace altivane {

namespace {
constexpr double HoldAbout = 2; // seconds, before rounding the end to a whole second
} // namespace

StartupHold ComputeStartupHold(double timeOfDay)
{
    const float t0 = static_cast<float>(timeOfDay); // a time of day is always far inside single range
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double target = std::nearbyint(static_cast<double>(t0) + HoldAbout);
    return {target, target - static_cast<double>(t0)};
}

} // namespace altivane
