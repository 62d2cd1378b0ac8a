#pragma once

namespace altivane {

// Unit factors, each written once. An "XToY" factor is multiplied in (the analysis has always
// converted so, and its published figures follow); an "XPerY" count is divided by where a value
// has always been converted by division.
inline constexpr double MillimetresToCentimetres = 0.1;
inline constexpr double CentimetresToMillimetres = 10;
inline constexpr double CentimetresToMetres = 0.01;
inline constexpr double MillimetresPerMetre = 1000;
inline constexpr double MetresToMillimetres = MillimetresPerMetre;
inline constexpr double GramsToKilograms = 0.001;
inline constexpr double KilogramsToGrams = 1000;
inline constexpr double MetresPerFoot = 0.3048;    // international foot
inline constexpr double MillimetresPerInch = 25.4; // international inch

} // namespace altivane
