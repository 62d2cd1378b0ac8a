#pragma once

#include "flightlog/flightrecord.h"
#include "tools/flightplan.h"

#include <optional>
#include <vector>

class QChart;

namespace altivane {

// The flight's predicted altitude against time: the flight plan (with its default inputs, so the
// descent is under the default parachute) of the design and motor as flown. Empty when that design
// cannot be flown.
std::vector<CurveSample> PredictedCurve(const FlightRecord &flight);

// The flight log's comparison chart, made afresh for what is shown: measured against predicted
// peak altitude of every measured flight with the line y = x, the chosen flight marked; or, when
// the chosen flight has an altimeter curve, that curve over its predicted altitude against time
// (PredictedCurve), or beside its predicted peak when there is no predicted curve.
// chosenId is the chosen flight, if any; chosen is its whole record, given only when it has an
// altimeter curve (curve, its samples; empty otherwise).
QChart *FlightLogChart(const std::vector<FlightRow> &flights, std::optional<qint64> chosenId, const FlightRecord *chosen,
                       const std::vector<AltitudeSample> &curve);

} // namespace altivane
