#include "design/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace altivane {

namespace {

// A decimal as a sign, a digit string without leading zeros and the power of ten of its last digit.
struct Decimal {
    bool negative = false;
    std::string digits; // empty means zero
    int exponent = 0;   // value = digits * 10^exponent
};

// Reads the digits of a scientific text such as "-3.125000e-02".
Decimal DecimalFromScientific(const char *text)
{
    Decimal decimal;
    const char *p = text;
    if (*p == '-') {
        decimal.negative = true;
        ++p;
    }
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        decimal.digits.push_back(*p);
        if (afterPoint)
            ++fractionDigits;
    }
    const int power = (*p == 'e') ? std::atoi(p + 1) : 0;
    decimal.exponent = power - fractionDigits;
    while (!decimal.digits.empty() && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
        ++decimal.exponent;
    }
    std::size_t leading = decimal.digits.find_first_not_of('0');
    decimal.digits.erase(0, leading == std::string::npos ? decimal.digits.size() : leading);
    return decimal;
}

// Writes a decimal plainly: no exponent, "0" before the point below one, no trailing zeros.
std::string PlainText(const Decimal &decimal)
{
    if (decimal.digits.empty())
        return "0";
    std::string text = decimal.negative ? "-" : "";
    const int length = static_cast<int>(decimal.digits.size());
    if (decimal.exponent >= 0) {
        text += decimal.digits;
        text.append(static_cast<std::size_t>(decimal.exponent), '0');
    } else if (-decimal.exponent < length) {
        const auto pointAt = static_cast<std::size_t>(length + decimal.exponent);
        text += decimal.digits.substr(0, pointAt) + "." + decimal.digits.substr(pointAt);
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-decimal.exponent - length), '0');
        text += decimal.digits;
    }
    return text;
}

Decimal SevenDigits(float value)
{
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.6e", static_cast<double>(value));
    return DecimalFromScientific(buffer.data());
}

constexpr std::uint64_t PowersOfTen[] = {1,          10,          100,          1'000,
                                         10'000,     100'000,     1'000'000,    10'000'000,
                                         100'000'000, 1'000'000'000, 10'000'000'000, 100'000'000'000};

} // namespace

Result<std::int32_t> RoundHalfEven(double value)
{
    if (std::isnan(value))
        return Failure::InputError;
    const double rounded = std::nearbyint(value); // the default rounding mode halves to even
    if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min())
        || rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return Failure::InputError;
    return static_cast<std::int32_t>(rounded);
}

namespace {

// The seven significant digits of a float as the integer digits (10^6 <= digits < 10^7) and the
// power of ten of the last one, rounded from the float's exact binary value with halves to even,
// as printf's "%.6e" does. Integer arithmetic keeps it exact; nothing when out of its fast range
// (zero, below 10^-5, from 2^23 on, infinite or NaN).
std::optional<std::pair<std::uint64_t, int>> SevenDigitsFast(float magnitude)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    if (biased == 0 || biased == 0xFF)
        return std::nullopt; // zero, subnormal, infinite or NaN
    const std::uint64_t mantissa = (bits & 0x7FFFFF) | 0x800000; // 24-bit integer
    const int binaryExponent = biased - 126;                       // magnitude = mantissa / 2^(24 - exp)
    const int shift = 24 - binaryExponent;
    // log10(magnitude) lies in [(exp - 1) log10 2, exp log10 2); the loop corrects a guess one low.
    constexpr int Log10Of2Times2To16 = 19729;
    int scale = 6 - ((binaryExponent - 1) * Log10Of2Times2To16 >> 16); // digits = magnitude * 10^scale
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (scale < 0 || scale > 11 || shift < 1 || shift > 63)
            return std::nullopt;
        const std::uint64_t scaled = mantissa * PowersOfTen[scale]; // < 2^24 * 10^11 < 2^64
        std::uint64_t digits = scaled >> shift;
        const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (remainder > half || (remainder == half && (digits & 1) != 0))
            ++digits;
        if (digits >= 10'000'000)
            --scale;
        else if (digits < 1'000'000)
            ++scale;
        else
            return std::pair{digits, -scale};
    }
    return std::nullopt;
}

// Seven significant digits and the power of ten of the last one, written plainly: no exponent,
// "0" before the point below one, no trailing zeros.
std::string PlainDigits(bool negative, std::uint64_t digits, int exponent)
{
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    std::array<char, 8> digitText{};
    const auto [digitsEnd, error] = std::to_chars(digitText.data(), digitText.data() + digitText.size(), digits);
    const int length = static_cast<int>(digitsEnd - digitText.data());
    std::string text;
    text.reserve(24);
    if (negative)
        text += '-';
    if (exponent >= 0) {
        text.append(digitText.data(), digitsEnd);
        text.append(static_cast<std::size_t>(exponent), '0');
    } else if (-exponent < length) {
        const int pointAt = length + exponent;
        text.append(digitText.data(), digitText.data() + pointAt);
        text += '.';
        text.append(digitText.data() + pointAt, digitsEnd);
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - length), '0');
        text.append(digitText.data(), digitsEnd);
    }
    return text;
}

// digits / 10^count, a first dropped digit of 5 or more rounding up (adding half a unit of the
// last kept digit carries exactly then). Each count divides by a constant, which the compiler
// turns into a multiplication: a division by a variable costs as much as the rest of the rounding.
template <int Count>
std::uint64_t DropRoundingUp(std::uint64_t digits)
{
    constexpr std::uint64_t unit = PowersOfTen[Count];
    return (digits + unit / 2) / unit;
}

std::uint64_t DropDigitsRoundingUp(std::uint64_t digits, int count)
{
    switch (count) {
    case 1: return DropRoundingUp<1>(digits);
    case 2: return DropRoundingUp<2>(digits);
    case 3: return DropRoundingUp<3>(digits);
    case 4: return DropRoundingUp<4>(digits);
    case 5: return DropRoundingUp<5>(digits);
    case 6: return DropRoundingUp<6>(digits);
    case 7: return DropRoundingUp<7>(digits);
    case 8: return DropRoundingUp<8>(digits);
    case 9: return DropRoundingUp<9>(digits);
    case 10: return DropRoundingUp<10>(digits);
    default: break;
    }
    return DropRoundingUp<11>(digits);
}

} // namespace

double RoundOneDecimal(float value)
{
    if (!std::isfinite(value))
        return value;
    const float magnitude = std::fabs(value);
    if (magnitude < 0.01f)
        return 0.0; // below a twentieth, whatever the seventh digit
    // Ten times a float below 2^23 is exact in double. Rounding to seven digits first moves it by
    // at most half a unit of the seventh digit, below a two-millionth of it: when it lies further
    // than that from a half, the seventh digit cannot change which way it rounds.
    if (magnitude < 8388608.0f) {
        const double tens = double(magnitude) * 10;
        const double fraction = tens - double(std::int64_t(tens));
        if (std::fabs(fraction - 0.5) > tens * 1e-6) {
            const double tenths = double(std::int64_t(tens + 0.5)) / 10.0;
            return value < 0 ? -tenths : tenths;
        }
    }
    if (const auto fast = SevenDigitsFast(magnitude)) {
        auto [digits, exponent] = *fast;
        // Cut to tenths; a first dropped digit of 5 or more rounds away from zero.
        if (exponent < -1) {
            digits = DropDigitsRoundingUp(digits, -1 - exponent);
        } else {
            digits *= PowersOfTen[exponent + 1];
        }
        const double tenths = static_cast<double>(digits) / 10.0;
        return value < 0 ? -tenths : tenths;
    }
    Decimal decimal = SevenDigits(value);
    if (decimal.exponent < -1) {
        // Cut to tenths and look at the first dropped digit: 5 or more rounds away from zero.
        const int drop = -1 - decimal.exponent;
        const int keep = static_cast<int>(decimal.digits.size()) - drop;
        const bool up = keep >= 0 && decimal.digits[static_cast<std::size_t>(keep)] >= '5';
        std::string kept = keep > 0 ? decimal.digits.substr(0, static_cast<std::size_t>(keep)) : "";
        if (up) {
            int i = static_cast<int>(kept.size()) - 1;
            while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
                kept[static_cast<std::size_t>(i--)] = '0';
            if (i < 0)
                kept.insert(kept.begin(), '1');
            else
                ++kept[static_cast<std::size_t>(i)];
        }
        decimal.digits = kept;
        decimal.exponent = -1;
    }
    const std::string text = PlainText(decimal);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result == 0 ? 0.0 : result;
}

std::string ShortestDecimal(double value)
{
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::scientific);
    if (error != std::errc{})
        return {};
    *end = '\0';
    return PlainText(DecimalFromScientific(buffer.data()));
}

std::string DisplayNumber(float value)
{
    if (const auto fast = SevenDigitsFast(std::fabs(value)))
        return PlainDigits(std::signbit(value), fast->first, fast->second);
    return PlainText(SevenDigits(value));
}

std::string DisplayNumberWithExponent(float value)
{
    constexpr int ExponentFormFrom = 7; // ten million
    const Decimal decimal = SevenDigits(value);
    const int length = static_cast<int>(decimal.digits.size());
    const int power = decimal.exponent + length - 1; // of the first digit
    if (decimal.digits.empty() || !std::isfinite(value) || power < ExponentFormFrom)
        return PlainText(decimal);
    std::string text = decimal.negative ? "-" : "";
    text += decimal.digits.front();
    if (length > 1)
        text += "." + decimal.digits.substr(1);
    std::array<char, 16> exponent{};
    std::snprintf(exponent.data(), exponent.size(), "E+%02d", power);
    return text + exponent.data();
}

} // namespace altivane
