#pragma once

#include "design/result.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace altivane {

// Stores a value worked out in double precision as a single-precision number.
// Fails on NaN and on a magnitude beyond the largest float ("too large for single precision").
// Inline: every stored value of an analysis run passes through here.
inline Result<float> StoreSingle(double value)
{
    if (std::isnan(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return Failure::InputError;
    return static_cast<float>(value);
}

// R(x): the nearest whole number, halves to the even neighbour, as a signed 32-bit integer.
// Fails on NaN and outside the 32-bit range.
Result<std::int32_t> RoundHalfEven(double value);

// Display rounding of a single-precision figure to one decimal, halves away from zero.
// The figure is taken as the decimal the user would read for it (seven significant digits),
// so 0.25 gives 0.3, -0.25 gives -0.3, 0.35 gives 0.4 and 0.04 gives 0.
double RoundOneDecimal(float value);

// The shortest plain decimal text that reads back as the same double: "." as the point,
// "0" before the point below one, no trailing zeros, no exponent, no point for whole numbers.
std::string ShortestDecimal(double value);

// A figure as the launch display shows it: its shortest decimal form with at most seven
// significant digits, plain (no exponent), no trailing zeros, "0" before the point below one.
std::string DisplayNumber(float value);

// The same text below ten million in magnitude; from there on in exponent form: the significant
// digits with a point after the first, "E", the exponent's sign and at least two digits
// ("1E+07", "-2.287733E+09").
std::string DisplayNumberWithExponent(float value);

} // namespace altivane
