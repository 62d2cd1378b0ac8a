/*
 * Implements CheckedMath's operations. Each tests its input before the library call, records only
 * the first fault, and returns 0 in place of an unusable number so the rest of a formula still
 * runs. The blamed quantity is filled in by the first naming Store, Round or Sqrt at or after the
 * fault, so an unnamed intermediate passes its fault on to the next named store.
 */
#include "analysis/checkedmath.h"

#include "design/numbers.h"

#include <cmath>

namespace altivane {

void CheckedMath::Record(MathFault fault)
{
    // A later fault never overwrites the first: a zero divisor followed by an overflow still
    // reports DivisionByZero.
    if (m_fault == MathFault::None)
        m_fault = fault;
}

void CheckedMath::Name(Quantity quantity)
{
    if (Failed() && m_faultQuantity == Quantity::None)
        m_faultQuantity = quantity;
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

double CheckedMath::Sqrt(double value, Quantity quantity)
{
    if (value < 0) {
        Record(MathFault::RootOfNegative);
        Name(quantity);
        return 0;
    }
    return Finite(std::sqrt(value));
}

double CheckedMath::Ln(double value)
{
    // Written as !(value > 0) so that NaN, for which every comparison is false, is a fault too.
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

float CheckedMath::Store(double value, Quantity quantity)
{
    const Result<float> stored = StoreSingle(value);
    if (!stored)
        Record(MathFault::TooLargeForSingle);
    Name(quantity);
    return stored ? stored.value() : 0;
}

std::int32_t CheckedMath::Round(double value, Quantity quantity)
{
    const Result<std::int32_t> rounded = RoundHalfEven(value);
    if (!rounded)
        Record(MathFault::TooLargeFor32Bits);
    Name(quantity);
    return rounded ? rounded.value() : 0;
}

} // namespace altivane
