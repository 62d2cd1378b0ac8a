/*
 * Drives a CheckedMath through one short run of operations per case and checks which MathFault it
 * ends with. Each case's lambda calls Store, Div, Sqrt, Ln, Exp, Pow and Round on one fresh
 * object. The test then reads Fault() and expects Finish to give a value exactly when no fault was
 * expected. The last case shows that the object keeps the first fault it met, not the latest one.
 */
#include "analysis/checkedmath.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>

namespace altivane {
namespace {

struct FaultCase {
    const char *name;
    // Takes the object by reference, so every operation in a case acts on the same recorded state.
    std::function<void(CheckedMath &)> steps;
    MathFault expected;
};

class CheckedMathTest : public testing::TestWithParam<FaultCase> {};

TEST_P(CheckedMathTest, RecordsTheFirstFault)
{
    CheckedMath math;
    GetParam().steps(math);
    EXPECT_EQ(math.Fault(), GetParam().expected);
    // Only whether Finish(1.0f) gives a value is checked here: any recorded fault must leave it
    // empty, and no fault must fill it.
    EXPECT_EQ(math.Finish(1.0f).has_value(), GetParam().expected == MathFault::None);
}

// The final argument names each instance after its case, so a failure reads as, for example,
// Faults/CheckedMathTest.first_fault_stays.
INSTANTIATE_TEST_SUITE_P(Faults, CheckedMathTest, testing::Values(
    FaultCase{"in_range_operations_pass",
              [](CheckedMath &m) { m.Store(m.Ln(m.Exp(1)) + m.Sqrt(0) + m.Div(1, 3) + m.Pow(2, 2.58)); m.Round(2.5); },
              MathFault::None},
    // 1 / (1 + 1/0) is 0 in plain double arithmetic: the divisor is checked, not the outcome.
    FaultCase{"division_by_zero_hidden_in_a_finite_value",
              [](CheckedMath &m) { m.Store(m.Div(1, 1 + m.Div(1, 0.0))); }, MathFault::DivisionByZero},
    FaultCase{"division_by_negative_zero", [](CheckedMath &m) { m.Div(1, -0.0); }, MathFault::DivisionByZero},
    FaultCase{"root_of_negative", [](CheckedMath &m) { m.Sqrt(-1e-300); }, MathFault::RootOfNegative},
    FaultCase{"fractional_power_of_negative", [](CheckedMath &m) { m.Pow(-2, 1.5); }, MathFault::RootOfNegative},
    FaultCase{"log_of_zero", [](CheckedMath &m) { m.Ln(0); }, MathFault::LogOfNonPositive},
    FaultCase{"log_of_negative", [](CheckedMath &m) { m.Ln(-1); }, MathFault::LogOfNonPositive},
    FaultCase{"exponential_beyond_double", [](CheckedMath &m) { m.Exp(710); }, MathFault::TooLargeForSingle},
    FaultCase{"quotient_beyond_double", [](CheckedMath &m) { m.Div(1e300, 1e-300); }, MathFault::TooLargeForSingle},
    FaultCase{"stored_beyond_float", [](CheckedMath &m) { m.Store(double(FLT_MAX) * 2); },
              MathFault::TooLargeForSingle},
    FaultCase{"rounded_beyond_32_bits", [](CheckedMath &m) { m.Round(2147483647.5); }, MathFault::TooLargeFor32Bits},
    FaultCase{"first_fault_stays", [](CheckedMath &m) { m.Ln(0); m.Div(1, 0); m.Sqrt(-1); },
              MathFault::LogOfNonPositive}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace altivane
