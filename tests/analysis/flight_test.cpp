#include "analysis/flight.h"

#include "analysis/mass.h"
#include "printed.h"
#include "fixtures/referencedesign.h"

#include <gtest/gtest.h>

#include <functional>

namespace altivane {
namespace {

// The reference design on C6-5 (10 N·s over 1.7 s), its masses and drag worked out by the
// earlier steps from the same figures as the run reads them.
FlightInputs ReferenceFlight()
{
    const MotorMasses masses = MassesWithMotor(0.04f, 0.0258f, 0.01248f).value();
    const DragFigures drag = DragCoefficient(testing_designs::ReferenceDragInputs()).value();
    return {masses.AverageMass, masses.BurnoutMass, 10, 1.7f, drag.BodyDiameterMetres, drag.DragCoefficient};
}

TEST(Flight, ReferenceDesignReachesItsPrintedFigures)
{
    const Computed<FlightFigures> flight = Flight(ReferenceFlight());
    ASSERT_TRUE(flight);
    EXPECT_TRUE(ReadsAs(flight->Thrust, "0.600240"));     // 10 / 1.7 / 9.8 kgf
    EXPECT_TRUE(ReadsAs(flight->DragArea, "3.24923e-4")); // 3.14 × 0.0124² × 0.672989
    EXPECT_TRUE(ReadsAs(flight->BoostP, "183.305"));      // 0.05956 / 3.24923e-4: average mass / drag area
    EXPECT_TRUE(ReadsAs(flight->BoostQ, "9.07791"));
    EXPECT_TRUE(ReadsAs(flight->BoostX, "0.917417"));
    EXPECT_TRUE(ReadsAs(flight->BoostHeight, "113.99"));
    EXPECT_TRUE(ReadsAs(flight->BurnoutSpeed, "119.457"));
    EXPECT_TRUE(ReadsAs(flight->CoastP, "164.100"));
    EXPECT_TRUE(ReadsAs(flight->CoastHeight, "252.26"));
    EXPECT_EQ(flight->Altitude, 366); // R(113.99 + 252.26)
}

TEST(Flight, ThrustEqualToTheWeightGoesNowhere)
{
    // 9.8 N·s over 1 s is 1 kgf against an average mass of 1 kg: Q = 0, so x, both heights and v are 0.
    const Computed<FlightFigures> flight = Flight({1, 1, 9.8f, 1, 0.0248f, 0.672989f});
    ASSERT_TRUE(flight);
    EXPECT_EQ(flight->BoostQ, 0);
    EXPECT_EQ(flight->BoostHeight, 0);
    EXPECT_EQ(flight->BurnoutSpeed, 0);
    EXPECT_EQ(flight->CoastHeight, 0);
    EXPECT_EQ(flight->Altitude, 0);
}

struct FlightFailureCase {
    const char *name;
    std::function<void(FlightInputs &)> change;
};

class FlightFailureTest : public testing::TestWithParam<FlightFailureCase> {};

TEST_P(FlightFailureTest, EndsTheRun)
{
    FlightInputs in = ReferenceFlight();
    GetParam().change(in);
    EXPECT_FALSE(Flight(in));
}

INSTANTIATE_TEST_SUITE_P(Failures, FlightFailureTest, testing::Values(
    FlightFailureCase{"thrust_duration_zero", [](FlightInputs &in) { in.ThrustDuration = 0; }},
    FlightFailureCase{"average_mass_zero", [](FlightInputs &in) { in.AverageMass = 0; }},
    FlightFailureCase{"drag_coefficient_zero", [](FlightInputs &in) { in.DragCoefficient = 0; }},
    FlightFailureCase{"burnout_mass_zero", [](FlightInputs &in) { in.BurnoutMass = 0; }},
    // 0.5 N·s over 1.7 s is 0.03 kgf against 0.05956 kg: Q < 0.
    FlightFailureCase{"thrust_below_the_weight", [](FlightInputs &in) { in.TotalImpulse = 0.5f; }},
    // A negative drag area makes P negative while Q stays positive.
    FlightFailureCase{"negative_p", [](FlightInputs &in) { in.DragCoefficient = -0.672989f; }},
    // Pb = -164: 119.457² × 0.0613 / -164 + 1 is about -4.3.
    FlightFailureCase{"coasting_log_of_a_negative", [](FlightInputs &in) { in.BurnoutMass = -in.BurnoutMass; }},
    // 1e31 N·s over 1e30 s keeps Q = 16 but puts x near 5e29: e^x overflows.
    FlightFailureCase{"boost_beyond_single_precision", [](FlightInputs &in) {
        in.TotalImpulse = 1e31f;
        in.ThrustDuration = 1e30f;
    }},
    // 100000 N·s with almost no drag: about 1.4e11 m, beyond 32 bits.
    FlightFailureCase{"altitude_beyond_32_bits", [](FlightInputs &in) {
        in.TotalImpulse = 100000;
        in.DragCoefficient = 1e-10f;
    }}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace altivane
