#pragma once

namespace altivane {

// The physical constants of the program's formulas, each written once, as the formulas have
// always taken them (the short values are part of the published figures).
inline constexpr double Gravity = 9.8;        // [m/s²], also newtons per kilogram-force
inline constexpr double HalfAirDensity = 0.6; // [kg/m³], half the density of air at sea level (ρ ≈ 1.2)
inline constexpr double FormulaPi = 3.14;     // π as the drag and flight formulas write it

} // namespace altivane
