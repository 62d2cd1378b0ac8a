#pragma once

namespace altivane {

// The physical constants of the program's formulas, each written once, as the formulas have
// always taken them (the short values are part of the published figures).
inline constexpr double Gravity = 9.8;        // [m/s²], also newtons per kilogram-force
inline constexpr double HalfAirDensity = 0.6; // [kg/m³], half the density of air at sea level (ρ ≈ 1.2)
inline constexpr double FormulaPi = 3.14;     // π as the drag and flight formulas write it

// The flight's closed forms take their combinations of 0.6 and 9.8 as these short decimals, not
// as the exact expressions behind them; every altitude ever shown depends on them, so keep them.
inline constexpr double SqrtHalfRhoG = 2.425;     // √(0.6 × 9.8)
inline constexpr double SqrtGOverHalfRho = 4.041; // √(9.8 / 0.6)
inline constexpr double OneOverHalfRho = 1.67;    // 1 / 0.6
inline constexpr double OneOverRho = 0.833;       // 1 / 1.2
inline constexpr double HalfRhoOverG = 0.0613;    // 0.6 / 9.8

} // namespace altivane
