#pragma once

#include "design/result.h"

#include <string_view>

namespace altivane {

// The two-station track of a flight. Two trackers stand at the ends of a baseline; each reads the
// azimuth of the rocket at its peak, measured at that station from the baseline towards the other
// station, and its elevation above the horizon. Lengths in metres, angles in degrees.
struct TwoStationReadings {
    double Baseline = 0;
    double Azimuth1 = 0, Elevation1 = 0;
    double Azimuth2 = 0, Elevation2 = 0;
    double EyeHeight = 0; // both trackers' eyes above the ground
};

inline constexpr double ClosureLimit = 0.10; // a track whose two heights differ by more is doubtful

struct TwoStationAltitude {
    double Distance1 = 0, Distance2 = 0; // horizontal, from each station to the point under the peak [m]
    double Altitude1 = 0, Altitude2 = 0; // each station's height: distance × tan(elevation) + eye height [m]
    double Altitude = 0;                 // their mean [m]
    double Closure = 0;                  // |h1 − h2| / mean
    bool Closed = false;                 // closure within ClosureLimit
};

// The input a two-station track is refused for, and why.
enum class TwoStationField { Baseline, Azimuth1, Elevation1, Azimuth2, Elevation2, EyeHeight };
enum class TwoStationReason {
    NotANumber,
    BaselineNotPositive,
    AzimuthsDoNotMeet,       // the two sight lines do not cross in front of the baseline
    ElevationOutOfRange,     // below 0° or 90° and over: no finite height
    NoAltitude,              // the mean height is not above the ground
};
struct TwoStationFault {
    TwoStationField Field;
    TwoStationReason Reason;
};

// The horizontal triangle from the baseline and both azimuths gives each station's distance
// (law of sines: d1 = L·sin A2 / sin(A1 + A2), d2 = L·sin A1 / sin(A1 + A2)); each height is
// distance × tan(elevation) + eye height; the altitude is their mean. Double precision throughout.
Result<TwoStationAltitude, TwoStationFault> MeasureTwoStations(const TwoStationReadings &readings);

// The texts of the fields, read by NumericText; an empty eye height is 0.
struct TwoStationTexts {
    std::string_view Baseline, Azimuth1, Elevation1, Azimuth2, Elevation2, EyeHeight;
};
Result<TwoStationAltitude, TwoStationFault> MeasureTwoStations(const TwoStationTexts &texts);

} // namespace altivane
