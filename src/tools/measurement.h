#pragma once

#include "design/result.h"
#include "tools/toolfailure.h"

#include <string>
#include <string_view>

namespace altivane {

// The altitude H [m] a rocket reached, seen from the observer's eye at height T [m] and
// horizontal distance L [m] from the pad under the elevation A [degrees]: H = L · tan(A) + T.
// The readings are double precision; the angle in radians, its tangent and H are stored in single
// precision. There is no range test: 90° and beyond come out as the tangent gives them.
// Fails when a text is no number (NumericText) or a stored value overflows single precision; the
// angle is read first, and an overflow is blamed on the angle (radians, tangent) or the distance (H).
Result<float, ToolFailure> MeasureAltitude(std::string_view distance, std::string_view eyeHeight, std::string_view angle);

// H as the result label shows it: rounded to one decimal with halves away from zero, read back
// as single precision and written in at most seven significant digits, in exponent form from
// ten million on ("101.5", "100", "0.4", "-2.287733E+09").
std::string AltitudeText(float altitude);

} // namespace altivane
