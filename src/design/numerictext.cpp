#include "design/numerictext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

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

template <typename Number>
Result<Number> Parse(std::string_view text)
{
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
