#include "analysis/drag.h"

#include "printed.h"
#include "fixtures/referencedesign.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>

namespace altivane {
namespace {

using testing_designs::ReferenceDragInputs;

struct FrictionCase {
    const char *name;
    std::int32_t reynolds;
    double expected;
    double within; // half a unit of the last printed digit, or the float's own rounding
};

class SkinFrictionTest : public testing::TestWithParam<FrictionCase> {};

TEST_P(SkinFrictionTest, TakesTheFormulaOfItsRange)
{
    EXPECT_NEAR(SkinFriction(GetParam().reynolds).value(), GetParam().expected, GetParam().within);
}

double Laminar(double re)
{
    return 1.328 / std::sqrt(re);
}

double Turbulent(double re)
{
    return 0.455 / std::pow(std::log10(re), 2.58) - 1700 / re;
}

INSTANTIATE_TEST_SUITE_P(Ranges, SkinFrictionTest, testing::Values(
    FrictionCase{"reference_design_759910", 759910, 0.0024713, 0.5e-7},
    FrictionCase{"shortened_design_410762", 410762, 0.0020721, 0.5e-7},
    FrictionCase{"500000_is_still_laminar", 500000, Laminar(500000), 1e-10},
    FrictionCase{"500001_is_turbulent", 500001, Turbulent(500001), 1e-10},
    // From ten million on, the turbulent form still applies: a long, fast body keeps its friction.
    FrictionCase{"ten_million_is_turbulent", 10000000, Turbulent(10000000), 1e-10},
    FrictionCase{"largest_reynolds_number", 2147483647, Turbulent(2147483647), 1e-10}),
    [](const auto &info) { return info.param.name; });

TEST(SkinFriction, FailsWithoutAPositiveReynoldsNumber)
{
    EXPECT_FALSE(SkinFriction(0));  // 1.328 / √0
    EXPECT_FALSE(SkinFriction(-1)); // root of a negative
}

TEST(DragCoefficient, FinsWithoutThicknessHaveNoDrag)
{
    DragInputs in = ReferenceDragInputs();
    in.FinThickness = 0;
    const Computed<DragFigures> drag = DragCoefficient(in);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->FinAreaDrag, 0);
    EXPECT_EQ(drag->FinTipDrag, 0);
    // The reference design's other three terms: 0.125145 + 0.050270 + 0.026371.
    EXPECT_TRUE(ReadsAs(drag->DragCoefficient, "0.201786"));
}

TEST(DragCoefficient, AVeryLongBodyKeepsItsFriction)
{
    // A 5 m body (L = 507 cm): Re = 5.07 × 30 / 1.4607e-5 = 10412816, beyond ten million.
    DragInputs in = ReferenceDragInputs();
    in.TotalLength = 507;
    in.BodyLength = 500;
    const Computed<DragFigures> drag = DragCoefficient(in);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->ReynoldsNumber, 10412816);
    EXPECT_GT(drag->SkinFriction, 0);
    EXPECT_GT(drag->BodyFrictionDrag, 0);
}

struct DragFailureCase {
    const char *name;
    std::function<void(DragInputs &)> change;
};

class DragFailureTest : public testing::TestWithParam<DragFailureCase> {};

TEST_P(DragFailureTest, EndsTheRun)
{
    DragInputs in = ReferenceDragInputs();
    GetParam().change(in);
    EXPECT_FALSE(DragCoefficient(in));
}

INSTANTIATE_TEST_SUITE_P(Failures, DragFailureTest, testing::Values(
    DragFailureCase{"total_length_zero", [](DragInputs &in) { in.TotalLength = 0; }},
    DragFailureCase{"total_length_negative", [](DragInputs &in) { in.TotalLength = -37; }},
    // 1e30 cm gives a Reynolds number far beyond 32 bits.
    DragFailureCase{"reynolds_number_beyond_32_bits", [](DragInputs &in) { in.TotalLength = 1e30f; }},
    DragFailureCase{"body_diameter_zero", [](DragInputs &in) { in.BodyDiameter = 0; }},
    // L/d < 0 takes the 1.5th power of a negative number.
    DragFailureCase{"negative_body_diameter", [](DragInputs &in) { in.BodyDiameter = -2.48f; }},
    DragFailureCase{"root_chord_zero", [](DragInputs &in) { in.FinRootChord = 0; }},
    DragFailureCase{"lug_length_zero", [](DragInputs &in) { in.LugLength = 0; }},
    DragFailureCase{"lug_outer_diameter_zero", [](DragInputs &in) { in.LugOuterDiameter = 0; }},
    // A span of 1e38 cm on a body 1e-6 cm across: the fin area term comes to about 3.5e49.
    DragFailureCase{"fin_term_too_large", [](DragInputs &in) { in.BodyDiameter = 1e-6f; in.FinSpan = 1e38f; }}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace altivane
