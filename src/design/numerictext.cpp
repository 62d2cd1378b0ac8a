#include "design/numerictext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace altivane {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Checks the spelling and returns the number part without blanks and without a leading "+",
// ready for std::from_chars; empty when the spelling is not accepted.
std::string_view Spelling(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);

    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    if (at(i) == '+' || at(i) == '-')
        ++i;
    std::size_t digits = 0;
    while (IsDigit(at(i))) {
        ++i;
        ++digits;
    }
    if (at(i) == '.') {
        ++i;
        while (IsDigit(at(i))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return {};
    if (at(i) == 'e' || at(i) == 'E') {
        ++i;
        if (at(i) == '+' || at(i) == '-')
            ++i;
        if (!IsDigit(at(i)))
            return {};
        while (IsDigit(at(i)))
            ++i;
    }
    if (i != text.size())
        return {};
    if (text.front() == '+')
        text.remove_prefix(1);
    return text;
}

// Exact powers of ten: every one of them is a double, and up to 10^10 a float.
constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common short spelling, read in the same pass that checks it: at most nineteen digits with
// an optional point and no exponent. When the digits as a whole number and the power of ten are
// both exact in the type, one multiplication or division rounds the decimal correctly, so the
// result is the one std::from_chars gives. Nothing when the text needs the general reading.
template <typename Number>
std::optional<Number> ShortDecimal(std::string_view text)
{
    constexpr int MaxDigits = 19;
    constexpr std::uint64_t ExactBelow = std::uint64_t{1} << std::numeric_limits<Number>::digits;
    constexpr int ExactPowers = std::is_same_v<Number, float> ? 10 : 22;
    const char *p = text.data();
    const char *end = p + text.size();
    while (p != end && IsBlank(*p))
        ++p;
    while (p != end && IsBlank(end[-1]))
        --end;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    bool point = false;
    for (; p != end; ++p) {
        if (IsDigit(*p)) {
            if (++count > MaxDigits)
                return std::nullopt;
            digits = digits * 10 + std::uint64_t(*p - '0');
            fraction += point ? 1 : 0;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return std::nullopt; // an exponent, or a spelling for Spelling to judge
        }
    }
    if (count == 0 || digits >= ExactBelow || fraction > ExactPowers)
        return std::nullopt;
    Number value = static_cast<Number>(digits);
    if (fraction > 0)
        value = value / static_cast<Number>(PowersOfTen[fraction]);
    return negative ? -value : value;
}

template <typename Number>
Result<Number> Parse(std::string_view text)
{
    if (const std::optional<Number> quick = ShortDecimal<Number>(text))
        return *quick;
    const std::string_view number = Spelling(text);
    if (number.empty())
        return Failure::InputError;
    Number value{};
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value))
        return Failure::InputError;
    return value;
}

} // namespace

Result<double> NumericText(std::string_view text)
{
    return Parse<double>(text);
}

Result<float> NumericTextSingle(std::string_view text)
{
    return Parse<float>(text);
}

TextRejection RejectionOf(std::string_view text)
{
    if (std::all_of(text.begin(), text.end(), IsBlank))
        return TextRejection::Blank;
    // A number in the right spelling that still fails lies beyond the range of a double.
    return Spelling(text).empty() ? TextRejection::NotANumber : TextRejection::OutOfRange;
}

} // namespace altivane
