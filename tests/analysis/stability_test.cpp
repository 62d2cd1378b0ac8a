#include "analysis/stability.h"

#include "printed.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace altivane {
namespace {

// The reference design's fins in cm: three at 31, mid chord 5.5, root 6, tip 3, sweep 3, span 5.
FinSet ReferenceFins()
{
    return {3, 31, 5.5f, 6, 3, 3, 5};
}

constexpr float ReferenceDiameter = 2.48f;
constexpr float ReferenceNose = 7;

TEST(CentreOfPressure, WithoutATipShapeTheNoseAddsNothing)
{
    // The reference design's CNF 23.4753 and X_F 33.5: 23.4753 × 33.5 / 25.4753 = 30.870 cm.
    const auto cp = CentreOfPressure(std::nullopt, ReferenceNose, ReferenceDiameter, ReferenceFins());
    ASSERT_TRUE(cp);
    EXPECT_EQ(cp->NoseCpFactor, 0);
    EXPECT_TRUE(ReadsAs(cp->CpPosition, "30.870"));
}

TEST(CentreOfPressure, WithoutFinsItIsTheNoseAlone)
{
    FinSet fins = ReferenceFins();
    fins.Count = 0;
    const auto cp = CentreOfPressure(TipShape::Conical, ReferenceNose, ReferenceDiameter, fins);
    ASSERT_TRUE(cp);
    EXPECT_EQ(cp->FinNormalForce, 0);
    EXPECT_FLOAT_EQ(cp->CpPosition, 0.667f * 7); // k · Ln
}

TEST(CentreOfPressure, TipShapesTakeTheirFactors)
{
    const float factors[] = {0.667f, 0.466f, 0.5f};
    for (const TipShape shape : {TipShape::Conical, TipShape::Ogive, TipShape::Rounded}) {
        const auto cp = CentreOfPressure(shape, ReferenceNose, ReferenceDiameter, ReferenceFins());
        ASSERT_TRUE(cp);
        EXPECT_EQ(cp->NoseCpFactor, factors[int(shape)]);
    }
}

struct CpFailureCase {
    const char *name;
    float diameter;
    FinSet fins;
};

class CentreOfPressureFailureTest : public testing::TestWithParam<CpFailureCase> {};

TEST_P(CentreOfPressureFailureTest, EndsTheRun)
{
    EXPECT_FALSE(CentreOfPressure(TipShape::Ogive, ReferenceNose, GetParam().diameter, GetParam().fins));
}

INSTANTIATE_TEST_SUITE_P(Failures, CentreOfPressureFailureTest, testing::Values(
    CpFailureCase{"body_diameter_zero", 0, ReferenceFins()},
    CpFailureCase{"root_and_tip_chord_cancel", ReferenceDiameter, {3, 31, 5.5f, 6, -6, 3, 5}},
    // Half the diameter is 1.24 cm.
    CpFailureCase{"span_cancels_the_body_radius", ReferenceDiameter, {3, 31, 5.5f, 6, 3, 3, -1.24f}},
    // 1 + 2 × (-10) / 9 < 0.
    CpFailureCase{"root_of_a_negative_chord_term", ReferenceDiameter, {3, 31, -10, 6, 3, 3, 5}},
    // s/d = 0.5 so K = 1.5, and 2ℓ/(a+b) = 3 so the root is 2: CNF = 4·(-4)·0.25 / 3 × 1.5 = -2.
    CpFailureCase{"normal_forces_cancel", 2, {-4, 31, 3, 1, 1, 3, 1}},
    // (s/d)² = (1e38 / 2.48)² overflows single precision.
    CpFailureCase{"fin_force_too_large", ReferenceDiameter, {3, 31, 5.5f, 6, 3, 3, 1e38f}}),
    [](const auto &info) { return info.param.name; });

TEST(StabilityRatio, IsTheDistanceInBodyDiameters)
{
    // The reference design's centre of pressure 31.126 cm behind a centre of gravity at 29 cm: 0.857.
    EXPECT_TRUE(ReadsAs(StabilityRatio(31.126f, 29, ReferenceDiameter).value(), "0.857"));
    EXPECT_FALSE(StabilityRatio(31.126f, 29, 0));
}

struct LengthCase {
    const char *name;
    float finPosition;
    float expected;
};

class TotalLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(TotalLengthTest, TakesTheLaterEnd)
{
    // Nose 7 + body 30 = 37 cm; fin end = Xf + sweep 3 + tip 3.
    FinSet fins = ReferenceFins();
    fins.Position = GetParam().finPosition;
    EXPECT_EQ(TotalLength(ReferenceNose, 30, fins).value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ends, TotalLengthTest, testing::Values(
    LengthCase{"fin_end_and_body_end_coincide", 31, 37},
    LengthCase{"fins_reach_behind_the_body", 32, 38},
    LengthCase{"fins_end_inside_the_body", 25, 37}),
    [](const auto &info) { return info.param.name; });

TEST(TotalLength, FailsBeyondSinglePrecision)
{
    FinSet fins = ReferenceFins();
    fins.Position = FLT_MAX;
    fins.Sweep = FLT_MAX;
    EXPECT_FALSE(TotalLength(ReferenceNose, 30, fins));
}

} // namespace
} // namespace altivane
