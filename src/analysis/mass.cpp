/*
 * Sums component masses and moments into the rocket's mass in kilograms and its centre of gravity,
 * and adds a motor's masses to a base mass.
 */
#include "analysis/mass.h"

#include "analysis/checkedmath.h"
#include "design/units.h"

namespace altivane {

Computed<MassAndCg> ComponentMassAndCg(const std::array<float, ComponentCount> &masses,
                                     const std::array<float, ComponentCount> &positions)
{
    CheckedMath math;
    double massSum = 0;
    double momentSum = 0;
    for (int i = 0; i < ComponentCount; ++i) {
        // Every component is summed, zero-mass ones included. A total of zero makes the centre of
        // gravity a division by zero.
        massSum += masses[i];
        momentSum += double(masses[i]) * positions[i];
    }
    MassAndCg result;
    result.BaseMass = math.Store(massSum * GramsToKilograms, Quantity::BaseMass);
    // The divisor is the stored kilograms back in grams, not the exact sum.
    result.CgPosition = math.Store(math.Div(momentSum, result.BaseMass * KilogramsToGrams) * MillimetresToCentimetres,
                                   Quantity::CgPosition);
    return math.Finish(result);
}

Computed<MotorMasses> MassesWithMotor(float baseMass, float engineMass, float propellantMass)
{
    CheckedMath math;
    MotorMasses result;
    // The average mass counts half the propellant and the burnout mass none of it. For example,
    // base 0.1, engine 0.02 and propellant 0.01 give 0.115 and 0.11.
    result.AverageMass = math.Store((double(baseMass) + engineMass) - propellantMass / 2.0, Quantity::AverageMass);
    result.BurnoutMass = math.Store(double(baseMass) + engineMass - propellantMass, Quantity::BurnoutMass);
    return math.Finish(result);
}

} // namespace altivane
