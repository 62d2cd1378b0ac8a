#pragma once

#include "analysis/analysis.h"
#include "design/enginecatalogue.h"
#include "design/result.h"
#include "design/rocketdesign.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace altivane {

// When the ejection charge fires against the top of the flight.
enum class EjectionVerdict {
    Early, // still climbing: the delay is more than a second shorter than the coast to the top
    Ok,    // within a second of the top
    Late,  // already falling
};

// The coast from burnout to the top of the flight and how the motor's delay meets it.
struct EjectionTiming {
    double ApogeeTime = 0;     // [s] from burnout to the top, unrounded
    double Margin = 0;         // [s] delay minus the apogee time, unrounded
    float ApogeeTimeShown = 0; // [s] one decimal, halves away from zero
    float MarginShown = 0;     // [s] one decimal, halves away from zero
    EjectionVerdict Verdict = EjectionVerdict::Ok;
};

// Time from burnout to the top [s] of the closed-form coast with quadratic drag, from the run's
// stored Pb = Mb / K and burnout speed v [m/s]: √(Pb / (0.6·9.8)) × atan(v·√(0.6 / (9.8·Pb))),
// in double precision with the exact constants. Nothing for Pb ≤ 0 or v < 0, where the coast
// formula has no top (only a design with a negative mass gets there).
std::optional<double> ApogeeTime(float coastP, float burnoutSpeed);

// The margin (delay − apogee time) and the verdict for an apogee time [s] and a delay [s]. The
// verdict is taken from the margin as shown, so the text and the figure beside it agree: a shown
// margin from −1.0 to +1.0 inclusive is Ok, below it Early, above it Late.
std::optional<EjectionTiming> EjectionAt(double apogeeTime, int delayTime);

// What the guide says of a motor's flight.
enum class FlightVerdict {
    ThrustBelowWeight, // the motor cannot lift the rocket
    Rejected,          // the analysis gave no result for another reason (see MotorGuideRow::Failure)
    Unstable,          // flies, stability band S < 0
    Overlapping,       // 0 ≤ S < 0.5
    Ideal,             // 0.5 ≤ S < 1.5
    NoseHeavy,         // S ≥ 1.5
};

// One catalogue motor on the design.
struct MotorGuideRow {
    EngineSpec Engine;
    EngineFigureTexts Figures;     // as the confirm shows them in the engine display fields
    float AverageThrust = 0;       // [N] I / tb, one decimal as displayed
    std::optional<AnalysisRun> Run;     // the run's result when it gave one
    std::optional<RunFailure> Failure;  // why not, when it gave none
    std::optional<EjectionTiming> Timing; // with a result whose coast has a top
    FlightVerdict Flight = FlightVerdict::Rejected;
};

// Runs the analysis of the design once per catalogue row (all twenty, "A8-5" included), in
// catalogue order, each as if that designation were typed and confirmed: the run gets the
// figures the confirm would show, and its result names that designation. The design is read
// once; the design's own engine choice plays no part.
std::vector<MotorGuideRow> MotorGuide(const RocketDesign &design);

// The altitude each catalogue motor reaches, as the launch display would show it, when the drag
// coefficient is multiplied by dragFactor (a rocket's calibration from its flight log); in
// catalogue order like MotorGuide, nothing where the run gives no result.
std::vector<std::optional<std::int32_t>> CalibratedAltitudes(const RocketDesign &design, double dragFactor);

// Texts of the guide (UTF-8).
std::string_view EjectionText(EjectionVerdict verdict); // 「適正」, 「早い (上昇中に放出)」, 「遅い (降下中に放出)」
std::string_view FlightText(const MotorGuideRow &row);  // 「推力不足」, the stability band or, in one short phrase, where the run stopped

// A one-decimal figure of the guide as displayed, always with its decimal: "6.1", "-1.1", "5.0".
std::string GuideFigure(float shown);

// How a row stands overall, for its colour: Good flies well and ejects near the top, Caution
// flies but ejects early or late or with a weak or strong stability, Bad does not fly safely or
// at all.
enum class RowStanding { Good, Caution, Bad };
RowStanding StandingOf(const MotorGuideRow &row);

} // namespace altivane
