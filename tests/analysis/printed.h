#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace altivane {

// Whether a value reads as a figure printed with a given number of digits: within half a unit
// of the figure's last digit. "0.0024713" allows ±0.00000005, "3.24923e-4" allows ±0.000005e-4.
inline testing::AssertionResult ReadsAs(double actual, const std::string &printed)
{
    const std::size_t exponentAt = printed.find('e');
    const std::string mantissa = printed.substr(0, exponentAt);
    const int exponent = exponentAt == std::string::npos ? 0 : std::atoi(printed.c_str() + exponentAt + 1);
    const std::size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
    const double halfUnit = 0.5 * std::pow(10.0, exponent - decimals);
    const double expected = std::strtod(printed.c_str(), nullptr);
    if (std::fabs(actual - expected) <= halfUnit)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " does not read as " << printed << " (±" << halfUnit << ")";
}

} // namespace altivane
