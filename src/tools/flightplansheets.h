#pragma once

// Printed pages of the flight plan, in the fin templates' page form [mm on A4, Y down]: the
// recovery device to cut at true size, and a launch card for the field.

#include "tools/designdrawing.h"
#include "tools/flightplan.h"

#include <string>

namespace altivane {

// Where the canopy page puts its sector and check line, for the page and for tests.
inline constexpr PointMm SectorApex{105, 40};   // the canopy's centre
inline constexpr double SectorFitsWithin = 240; // [mm] the longest radius one sheet holds
inline constexpr PointMm RecoveryCheckLine{20, 20}; // left end of the 100 mm line

// A flat canopy's sectors: six for a hexagon, eight for an octagon and for a round canopy.
int SectorCount(CanopyShape shape);

// The recovery device's page: for a flat canopy one sector at true size (apex at the canopy's
// centre, corners at D/2, a round canopy's edge as an arc), the spill-hole arc, a shroud-line mark
// at each corner and the number of sectors to trace around the centre; a canopy too large for
// the sheet gets its dimensions instead. For a streamer its cut size. A 100 mm check line.
TemplatePage RecoveryPage(const PlanInputs &inputs, const std::string &rocketName);

// The launch card: the design, the motor, the events, rod exit, descent, drift and the checks.
TemplatePage LaunchCard(const FlightPlan &plan, const std::string &rocketName);

} // namespace altivane
