#pragma once

#include "flightlog/flightrecord.h"

#include <vector>

class QChart;

namespace altivane {

// The flight log's comparison chart, made afresh for what is shown: measured against predicted
// peak altitude of every measured flight with the line y = x, the chosen flight marked; or, when
// the chosen flight has an altimeter curve, that curve beside the flight's predicted peak.
// chosen may be null; curve is the chosen flight's altimeter samples (empty when it has none).
QChart *FlightLogChart(const std::vector<FlightRecord> &flights, const FlightRecord *chosen,
                       const std::vector<AltitudeSample> &curve);

} // namespace altivane
