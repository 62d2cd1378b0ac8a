#pragma once

#include "design/result.h"

#include <cstdint>

namespace altivane {

// Why a checked operation gave no usable number.
enum class MathFault {
    None,
    DivisionByZero,
    RootOfNegative,      // also a fractional power of a negative number
    LogOfNonPositive,
    TooLargeForSingle,   // beyond the largest float, or infinite or NaN on the way
    TooLargeFor32Bits,
};

// The arithmetic of one computation step. Every division, root, logarithm, power and exponential
// is checked before (or right after) it is taken, and the first fault is remembered, so that a
// formula reads like its written form and the step asks once at the end whether all went well.
// Checking the divisor itself matters: in double arithmetic 1 / (1 + 1/0) is a harmless 0.
// After a fault every operation still returns a number (never used) and the first fault stays.
class CheckedMath
{
public:
    double Div(double numerator, double divisor);
    double Sqrt(double value);
    double Ln(double value);
    double Pow(double base, double exponent); // fractional exponents only: a negative base is a fault
    double Exp(double value);

    // A stored value: single precision through StoreSingle.
    float Store(double value);
    // R(x): nearest whole number, halves to the even neighbour, into 32 bits.
    std::int32_t Round(double value);

    bool Failed() const { return m_fault != MathFault::None; }
    MathFault Fault() const { return m_fault; }

    // The step's outcome: its value, or InputError after any fault.
    template <typename T>
    Result<T> Finish(T value) const
    {
        if (Failed())
            return Failure::InputError;
        return value;
    }

private:
    void Record(MathFault fault);
    double Finite(double value); // an infinite or NaN result of a library function is an overflow

    MathFault m_fault = MathFault::None;
};

} // namespace altivane
