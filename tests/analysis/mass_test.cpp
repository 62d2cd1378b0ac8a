#include "analysis/mass.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace altivane {
namespace {

using Components = std::array<float, ComponentCount>;

TEST(ComponentMassAndCg, CountsEveryRowTheEngineIncluded)
{
    // Nose 10 g at 40 mm, body 20 g at 200, fins 10 g at 340, engine 25.8 g and mount 5 g at 330:
    // 70.8 g, and (400 + 4000 + 3400 + 8514 + 1650) / 70.8 × 0.1 = 25.37 cm.
    const Computed<MassAndCg> mass = ComponentMassAndCg({10, 0, 20, 10, 25.8f, 5, 0, 0}, {40, 0, 200, 340, 330, 330, 0, 0});
    ASSERT_TRUE(mass);
    EXPECT_FLOAT_EQ(mass->BaseMass, 0.0708f);
    EXPECT_NEAR(mass->CgPosition, 25.37, 0.005);
}

TEST(ComponentMassAndCg, FailsWhenTheMassesAddUpToNothing)
{
    EXPECT_FALSE(ComponentMassAndCg({}, {40, 0, 200, 340, 330, 330, 0, 0}));
    EXPECT_FALSE(ComponentMassAndCg({10, -10, 0, 0, 0, 0, 0, 0}, {40, 80, 0, 0, 0, 0, 0, 0}));
}

TEST(ComponentMassAndCg, FailsWhenTheCentreIsTooLargeForSinglePrecision)
{
    // 20 g at the largest float and -19 g at its negative: 1 g with a moment of 39 × 3.4e38 g·mm,
    // a centre of gravity at 1.3e39 cm.
    EXPECT_FALSE(ComponentMassAndCg({20, -19, 0, 0, 0, 0, 0, 0}, {FLT_MAX, -FLT_MAX, 0, 0, 0, 0, 0, 0}));
}

TEST(MassesWithMotor, HalfThePropellantBurnsOnAverage)
{
    // 40 g rocket with 25.8 g motor and 12.48 g propellant: 0.04 + 0.0258 − 0.00624 and − 0.01248.
    const Computed<MotorMasses> masses = MassesWithMotor(0.04f, 0.0258f, 0.01248f);
    ASSERT_TRUE(masses);
    EXPECT_NEAR(masses->AverageMass, 0.05956, 0.000005);
    EXPECT_NEAR(masses->BurnoutMass, 0.05332, 0.000005);
    EXPECT_FALSE(MassesWithMotor(FLT_MAX, FLT_MAX, 0));
}

} // namespace
} // namespace altivane
