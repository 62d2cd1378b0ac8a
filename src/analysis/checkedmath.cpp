#include "analysis/checkedmath.h"

#include "design/numbers.h"

#include <cmath>

namespace altivane {

void CheckedMath::Record(MathFault fault)
{
    if (m_fault == MathFault::None)
        m_fault = fault;
}

double CheckedMath::Finite(double value)
{
    if (!std::isfinite(value)) {
        Record(MathFault::TooLargeForSingle);
        return 0;
    }
    return value;
}

double CheckedMath::Div(double numerator, double divisor)
{
    if (divisor == 0) {
        Record(MathFault::DivisionByZero);
        return 0;
    }
    return Finite(numerator / divisor);
}

double CheckedMath::Sqrt(double value)
{
    if (value < 0) {
        Record(MathFault::RootOfNegative);
        return 0;
    }
    return Finite(std::sqrt(value));
}

double CheckedMath::Ln(double value)
{
    if (!(value > 0)) {
        Record(MathFault::LogOfNonPositive);
        return 0;
    }
    return Finite(std::log(value));
}

double CheckedMath::Pow(double base, double exponent)
{
    if (base < 0) {
        Record(MathFault::RootOfNegative);
        return 0;
    }
    return Finite(std::pow(base, exponent));
}

double CheckedMath::Exp(double value)
{
    return Finite(std::exp(value));
}

float CheckedMath::Store(double value)
{
    const Result<float> stored = StoreSingle(value);
    if (!stored) {
        Record(MathFault::TooLargeForSingle);
        return 0;
    }
    return stored.value();
}

std::int32_t CheckedMath::Round(double value)
{
    const Result<std::int32_t> rounded = RoundHalfEven(value);
    if (!rounded) {
        Record(MathFault::TooLargeFor32Bits);
        return 0;
    }
    return rounded.value();
}

} // namespace altivane
