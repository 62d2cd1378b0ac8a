#pragma once

#include "design/numbers.h"
#include "design/result.h"

#include <cmath>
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

// The stored quantities of a run that an arithmetic fault can be blamed on, named as the user
// knows them (QuantityName). A fault belongs to the next quantity stored after it.
enum class Quantity {
    None,
    BaseMass, CgPosition, AverageMass, BurnoutMass,
    NoseCpFactor, InterferenceFactor, FinNormalForce, FinCpPosition, CpPosition, StabilityRatio, TotalLength,
    ReynoldsNumber, SkinFriction, BodyFrictionDrag, BodyLengthDrag, FinSizeMetres, BodyDiameterMetres,
    FinAreaDrag, FinTipDrag, LugDrag, DragCoefficient,
    Thrust, DragArea, BoostP, BoostQ, BoostX, BoostHeight, BurnoutSpeed, CoastP, CoastHeight, Altitude,
    DisplayFigures, LengthRatio,
};

// What went wrong in a computation step, and in which of its quantities.
struct ArithmeticFault {
    MathFault Fault = MathFault::None;
    Quantity In = Quantity::None;
    bool operator==(const ArithmeticFault &) const = default;
};

// A step's figures, or the fault that stopped it.
template <typename T>
using Computed = Result<T, ArithmeticFault>;

// The arithmetic of one computation step. Every division, root, logarithm, power and exponential
// is checked before (or right after) it is taken, and the first fault is remembered, so that a
// formula reads like its written form and the step asks once at the end whether all went well.
// Checking the divisor itself matters: in double arithmetic 1 / (1 + 1/0) is a harmless 0.
// After a fault every operation still returns a number (never used) and the first fault stays.
// Inline: every step of a run goes through these, several times per formula.
class CheckedMath
{
public:
    double Div(double numerator, double divisor);
    double Sqrt(double value, Quantity quantity = Quantity::None); // the quantity whose root it is
    double Ln(double value);
    double Pow(double base, double exponent); // fractional exponents only: a negative base is a fault
    double Exp(double value);

    // A stored value: single precision through StoreSingle. Naming the quantity stored tells a
    // fault since the last named store where it happened.
    float Store(double value, Quantity quantity = Quantity::None);
    // R(x): nearest whole number, halves to the even neighbour, into 32 bits.
    std::int32_t Round(double value, Quantity quantity = Quantity::None);

    bool Failed() const { return m_fault != MathFault::None; }
    MathFault Fault() const { return m_fault; }
    ArithmeticFault FirstFault() const { return {m_fault, m_faultQuantity}; }

    // The step's outcome: its value, or the first fault.
    template <typename T>
    Computed<T> Finish(T value) const
    {
        if (Failed())
            return FirstFault();
        return value;
    }

private:
    void Record(MathFault fault);
    void Name(Quantity quantity);
    double Finite(double value); // an infinite or NaN result of a library function is an overflow

    MathFault m_fault = MathFault::None;
    Quantity m_faultQuantity = Quantity::None;
};

// The checked operations, defined here so that each step inlines them.
inline void CheckedMath::Record(MathFault fault)
{
    if (m_fault == MathFault::None)
        m_fault = fault;
}

inline void CheckedMath::Name(Quantity quantity)
{
    if (Failed() && m_faultQuantity == Quantity::None)
        m_faultQuantity = quantity;
}

inline double CheckedMath::Finite(double value)
{
    if (!std::isfinite(value)) {
        Record(MathFault::TooLargeForSingle);
        return 0;
    }
    return value;
}

inline double CheckedMath::Div(double numerator, double divisor)
{
    if (divisor == 0) {
        Record(MathFault::DivisionByZero);
        return 0;
    }
    return Finite(numerator / divisor);
}

inline double CheckedMath::Sqrt(double value, Quantity quantity)
{
    if (value < 0) {
        Record(MathFault::RootOfNegative);
        Name(quantity);
        return 0;
    }
    return Finite(std::sqrt(value));
}

inline double CheckedMath::Ln(double value)
{
    if (!(value > 0)) {
        Record(MathFault::LogOfNonPositive);
        return 0;
    }
    return Finite(std::log(value));
}

inline double CheckedMath::Pow(double base, double exponent)
{
    if (base < 0) {
        Record(MathFault::RootOfNegative);
        return 0;
    }
    return Finite(std::pow(base, exponent));
}

inline double CheckedMath::Exp(double value)
{
    return Finite(std::exp(value));
}

inline float CheckedMath::Store(double value, Quantity quantity)
{
    const Result<float> stored = StoreSingle(value);
    if (!stored)
        Record(MathFault::TooLargeForSingle);
    Name(quantity);
    return stored ? stored.value() : 0;
}

inline std::int32_t CheckedMath::Round(double value, Quantity quantity)
{
    const Result<std::int32_t> rounded = RoundHalfEven(value);
    if (!rounded)
        Record(MathFault::TooLargeFor32Bits);
    Name(quantity);
    return rounded ? rounded.value() : 0;
}

} // namespace altivane
