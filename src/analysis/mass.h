#pragma once

#include "analysis/checkedmath.h"
#include "design/rocketdesign.h"

#include <array>

namespace altivane {

// The rocket without its catalogue motor: mass [kg] and centre of gravity from the nose tip [cm].
struct MassAndCg {
    float BaseMass = 0;
    float CgPosition = 0;
};

// Method 2: eight components (nose cone, payload bay, body tube, fins, engine, engine mount,
// payload, other), masses [g] and centres of gravity [mm] as typed. The engine row counts like
// any other. All masses 0 is a division by zero.
Computed<MassAndCg> ComponentMassAndCg(const std::array<float, ComponentCount> &masses,
                                     const std::array<float, ComponentCount> &positions);

// The masses the flight uses [kg]: while the motor burns (half the propellant gone on average)
// and after burnout.
struct MotorMasses {
    float AverageMass = 0;
    float BurnoutMass = 0;
};
Computed<MotorMasses> MassesWithMotor(float baseMass, float engineMass, float propellantMass);

} // namespace altivane
