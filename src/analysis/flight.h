#pragma once

#include "analysis/checkedmath.h"

#include <cstdint>

namespace altivane {

struct FlightInputs {
    float AverageMass = 0;     // [kg] while the motor burns
    float BurnoutMass = 0;     // [kg] after burnout
    float TotalImpulse = 0;    // [N·s]
    float ThrustDuration = 0;  // [s]
    float BodyDiameter = 0;    // [m]
    float DragCoefficient = 0;
};

struct FlightFigures {
    float Thrust = 0;       // F, average thrust [kgf]
    float DragArea = 0;     // K [m²]
    float BoostP = 0;       // P = M̄ / K
    float BoostQ = 0;       // Q = F / M̄ − 1, thrust-to-weight ratio less one
    float BoostX = 0;       // x, the argument of cosh and tanh at burnout
    float BoostHeight = 0;  // [m]
    float BurnoutSpeed = 0; // [m/s], the highest speed of the flight
    float CoastP = 0;       // Pb = Mb / K
    float CoastHeight = 0;  // [m]
    std::int32_t Altitude = 0; // [m], whole metres
};

// Vertical flight in closed form: constant average thrust and mass while the motor burns, then a
// coast, both with quadratic drag (0.6 × Cd × area × v², gravity 9.8). The short constants 2.425,
// 4.041, 1.67, 0.833 and 0.0613 (analysis/constants.h) stand for √(0.6·9.8), √(9.8/0.6), 1/0.6,
// 1/1.2 and 0.6/9.8 and are used as written. Thrust below the weight (a root of a negative
// number) is a failure.
Computed<FlightFigures> Flight(const FlightInputs &in);

// Whether the flight fails because the motor cannot lift the rocket: a positive average mass
// whose weight exceeds the average thrust (Q < 0). A negative mass or a zero burn time is not this.
bool ThrustBelowWeight(const FlightInputs &in);

} // namespace altivane
