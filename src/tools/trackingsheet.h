#pragma once

// The printed sheet for tracking flights by the two-station method, in the fin templates' page
// form [mm on A4, Y down]: our drawing of the baseline and the two stations seen from above and of
// one station's sight line from the side, blanks for the day's facts, a row per flight for each
// station's azimuth and elevation and the eye height, and the working in words.

#include "tools/designdrawing.h"

#include <string>

namespace altivane {

// What is already known when the sheet is printed (UTF-8); an empty fact is left blank to fill in.
struct TrackingSheetFacts {
    std::string Date;
    std::string Place;
    std::string Rocket;
    std::string Motor;
    std::string Baseline; // [m]
};

inline constexpr int TrackingRows = 12; // flights on one sheet

TemplatePage TrackingSheet(const TrackingSheetFacts &facts);

} // namespace altivane
