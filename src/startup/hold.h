#pragma once

namespace altivane {

// The start-up picture's hold. It ends at the whole second nearest to two seconds after the
// picture showed (halves to the even second), with the time of day taken in single precision,
// so it lasts between 1.5 and 2.5 seconds.
struct StartupHold {
    double Target;  // T [s since midnight]; may lie past the end of the day
    double Seconds; // T - t0 [s]: how long to wait on a monotonic clock, so midnight cannot stretch it
};

// The hold for a picture shown at timeOfDay [s since midnight, with a fraction].
StartupHold ComputeStartupHold(double timeOfDay);

} // namespace altivane
