#pragma once

#include "design/rocketdesign.h"

#include <optional>
#include <string>
#include <vector>

namespace altivane {

// One flight for the calibration: the design and motor as flown, and the peak altitude measured.
struct CalibrationFlight {
    RocketDesign Design;
    EngineFigureTexts Engine;
    double Measured = 0; // [m]
};

// The drag factors the search looks between.
inline constexpr double SmallestDragFactor = 0.05;
inline constexpr double LargestDragFactor = 20;

struct DragCalibration {
    int Flights = 0;            // the flights that took part
    double DragFactor = 1;      // k: the model with drag coefficient × k fits the measured peaks best
    // Relative standard deviation of the factors that would fit each flight alone; none with a
    // single flight, which cannot tell the drag from the motor's scatter.
    std::optional<double> Spread;
    double MeanDifference = 0;  // mean of (measured − predicted) / predicted over the flights, uncalibrated
};

// The figures of a prediction, unrounded.
struct FlightPrediction {
    double Peak = 0;         // [m] boost plus coast height
    double BurnoutSpeed = 0; // [m/s]
};

// The prediction for the design with the motor and the drag coefficient × dragFactor; nothing
// when the analysis gives no result.
std::optional<FlightPrediction> Predict(const RocketDesign &design, const EngineFigureTexts &engine, double dragFactor);

// Predict's peak altitude [m].
std::optional<double> PredictedPeak(const RocketDesign &design, const EngineFigureTexts &engine, double dragFactor);

// Least squares on altitude: the k that minimises Σ (predicted(k) − measured)² over the flights,
// found by a one-dimensional search (each predicted peak falls as k grows). Flights the analysis
// rejects, or with no positive measured altitude, take no part; nothing when none is left.
std::optional<DragCalibration> CalibrateDrag(const std::vector<CalibrationFlight> &flights);

// Whether two designs are the same rocket for the calibration: the same name and the same shape
// (every length, the fin count and the nose tip); masses may differ from flight to flight.
bool SameRocket(const RocketDesign &a, const RocketDesign &b);

// What SameRocket compares, as one text: two designs are the same rocket exactly when their keys
// are equal (for keeping a rocket's calibration while other fields are typed).
std::string RocketKey(const RocketDesign &design);

// The calibration of the design's rocket: the flights of the same rocket (SameRocket), in their
// order, fitted by CalibrateDrag; nothing when none of them is usable.
std::optional<DragCalibration> CalibrateFor(const std::vector<CalibrationFlight> &flights, const RocketDesign &design);

// The calibration in words (UTF-8), e.g. 「この機体の予測は平均で −12 %。抗力係数 ×1.18 で記録と合います
// （3 回の飛行から、ばらつき ±5 %）」; with one flight it says that one flight cannot separate drag
// from the motor's scatter.
std::string CalibrationSentence(const DragCalibration &calibration);

} // namespace altivane
