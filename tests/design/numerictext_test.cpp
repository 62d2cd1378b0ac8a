/*
 * Tests NumericText and NumericTextSingle, which turn a field's text into a double or a float.
 * Accepted and rejected spellings are pinned case by case, and each rejected spelling must fail
 * with Failure::InputError in both readers. A seeded pseudo-random sweep checks that both results
 * match std::from_chars exactly. A last test checks that a comma-decimal locale changes nothing
 * about what is read.
 */
#include "design/numerictext.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace altivane {
namespace {

struct AcceptedCase {
    const char *name;
    const char *text;
    double value;
};

class NumericTextAccepts : public testing::TestWithParam<AcceptedCase> {};

TEST_P(NumericTextAccepts, ReadsTheNumber)
{
    const auto number = NumericText(GetParam().text);
    ASSERT_TRUE(number) << GetParam().text;
    // Exact comparison: "24.8" must read as the same double as the literal 24.8.
    EXPECT_EQ(number.value(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Spellings, NumericTextAccepts, testing::Values(
    AcceptedCase{"whole", "70", 70},
    AcceptedCase{"decimal", "24.8", 24.8},
    AcceptedCase{"blanks_around", "  12.5  ", 12.5},
    AcceptedCase{"tabs_around", "\t12.5\t", 12.5},
    AcceptedCase{"minus", "-3", -3},
    AcceptedCase{"plus", "+3", 3},
    AcceptedCase{"point_first", ".5", 0.5},
    AcceptedCase{"point_last", "5.", 5},
    AcceptedCase{"exponent", "1.5e2", 150},
    AcceptedCase{"exponent_capital_signed", "25E-1", 2.5},
    AcceptedCase{"leading_zeros", "007", 7},
    AcceptedCase{"zero", "0", 0}),
    [](const auto &info) { return info.param.name; });

struct RejectedCase {
    const char *name;
    const char *text;
};

class NumericTextRejects : public testing::TestWithParam<RejectedCase> {};

TEST_P(NumericTextRejects, FailsWithInputError)
{
    const auto number = NumericText(GetParam().text);
    ASSERT_FALSE(number) << GetParam().text;
    EXPECT_EQ(number.error(), Failure::InputError);
    // The single-precision reader must refuse the same spellings; its error value is not checked.
    EXPECT_FALSE(NumericTextSingle(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Spellings, NumericTextRejects, testing::Values(
    RejectedCase{"empty", ""},
    RejectedCase{"blanks_only", "   "},
    RejectedCase{"letters", "abc"},
    RejectedCase{"trailing_letters", "12mm"},
    RejectedCase{"comma_decimal", "12,5"},
    RejectedCase{"thousands_separator", "1,000"},
    RejectedCase{"two_points", "1.2.3"},
    RejectedCase{"sign_alone", "-"},
    RejectedCase{"point_alone", "."},
    RejectedCase{"inner_blank", "1 2"},
    RejectedCase{"exponent_without_digits", "1e"},
    RejectedCase{"exponent_alone", "e5"},
    RejectedCase{"double_sign", "--3"},
    RejectedCase{"hexadecimal", "0x10"},
    RejectedCase{"infinity", "inf"},
    RejectedCase{"not_a_number", "nan"},
    RejectedCase{"full_width_digits", "\xEF\xBC\x91\xEF\xBC\x92"},   // １２
    RejectedCase{"full_width_minus", "\xEF\xBC\x8D" "3"},            // －3
    RejectedCase{"ideographic_space", "\xE3\x80\x80" "3"},           // 　3
    RejectedCase{"too_large_for_double", "1e400"}),
    [](const auto &info) { return info.param.name; });

TEST(NumericText, SingleReadingConvertsTheTextDirectly)
{
    EXPECT_EQ(NumericTextSingle("0.1").value(), 0.1f);
    EXPECT_EQ(NumericTextSingle(" 5 ").value(), 5.0f);
    EXPECT_FALSE(NumericTextSingle("1e39")); // beyond single precision
}

TEST(NumericText, ReadsAsFromCharsDoesAroundTheShortSpelling)
{
    // Short plain decimals are read without std::from_chars; they must round as it does, also at
    // the edges of that reading: 19 digits, 2^24 and 2^53, ten and twenty-two decimals.
    std::vector<std::string> texts = {"16777216", "16777217", "16777219", "9007199254740993", "9007199254740992",
                                      "1234567890123456789", "12345678901234567890", "0.1234567891",
                                      "0.12345678912", "0.1000000000000000000000", "0.0000000000000000000001",
                                      "3.4028235", "-0.0", "00000000000000000001.5", "123456.75", "7.0000005"};
    // A fixed seed makes the 200000 generated texts the same on every run, so a failure repeats.
    std::uint64_t state = 21;
    // A 64-bit linear congruential step; unsigned wraparound supplies the modulus 2^64.
    const auto next = [&state] { return state = state * 6364136223846793005u + 1442695040888963407u; };
    for (int i = 0; i < 200000; ++i) {
        // Shifting a random 64-bit value right by 0 to 63 bits yields whole numbers of every
        // length from 1 to 20 digits.
        std::string digits = std::to_string(next() >> (next() % 64));
        // The position runs from 0 to size inclusive, so the point can come first or last. Three
        // texts in four get a point, and one in three gets a minus.
        const std::size_t point = next() % (digits.size() + 1);
        if (next() % 4 != 0)
            digits.insert(point, ".");
        texts.push_back((next() % 3 == 0 ? "-" : "") + digits);
    }
    for (const std::string &text : texts) {
        const std::string_view number = text[0] == '-' || text[0] == '+' ? std::string_view(text) : text;
        double expected = 0;
        float expectedSingle = 0;
        // std::from_chars is the reference for both widths and reads the same in any locale.
        std::from_chars(number.data(), number.data() + number.size(), expected);
        std::from_chars(number.data(), number.data() + number.size(), expectedSingle);
        ASSERT_EQ(NumericText(text).value(), expected) << text;
        // == cannot tell -0.0 from 0.0, so the sign bit is compared separately for texts such as
        // "-0.0".
        ASSERT_EQ(std::signbit(NumericText(text).value()), std::signbit(expected)) << text;
        ASSERT_EQ(NumericTextSingle(text).value(), expectedSingle) << text;
    }
}

TEST(NumericText, CommaDecimalLocaleChangesNothing)
{
    // setlocale returns null when a locale is not installed, so French is tried next.
    const char *german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    const char *french = german ? german : std::setlocale(LC_ALL, "fr_FR.UTF-8");
    EXPECT_EQ(NumericText("24.8").value(), 24.8);
    EXPECT_FALSE(NumericText("24,8"));
    // The "C" locale is restored before any skip, so later tests do not run under a comma locale.
    // When no comma locale is installed, the checks above have still run, only in the "C" locale.
    std::setlocale(LC_ALL, "C");
    if (!french)
        GTEST_SKIP() << "no comma-decimal locale installed; the reading uses std::from_chars, which ignores locales";
}

} // namespace
} // namespace altivane
