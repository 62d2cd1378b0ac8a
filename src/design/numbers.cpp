#include "design/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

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

} // namespace

Result<float> StoreSingle(double value)
{
    if (std::isnan(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return Failure::InputError;
    return static_cast<float>(value);
}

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

double RoundOneDecimal(float value)
{
    if (!std::isfinite(value))
        return value;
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
    return PlainText(SevenDigits(value));
}

} // namespace altivane
