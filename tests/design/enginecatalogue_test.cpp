/*
 * Checks the engine catalogue against a fixed table of twenty motors. Each designation must be
 * found by its exact text, and its five figure texts must read exactly as the display shows them.
 * Near-miss spellings must find nothing, and the selection list must hold the rows in table order
 * with A8-5 left out. The row lookup and EngineFigureTextsFor are checked side by side, so a row
 * that is found but has no figure texts still fails.
 */
#include "design/enginecatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace altivane {
namespace {

// Every row as the display fields show it: EngineMass, PropellantMass, TotalImpulse, ThrustDuration, DelayTime.
struct RowTexts {
    const char *designation;
    // Kept as strings, in the order built in the test below, so that formatting such as "21"
    // rather than "21.0" is checked along with the value.
    std::vector<std::string> texts;
};

const std::vector<RowTexts> &ExpectedRows()
{
    // Function-local static, built once on first call and returned by reference, so the test loop
    // copies nothing.
    static const std::vector<RowTexts> rows = {
        {"1/2A3-2", {"5.6", "1.75", "1.25", "0.36", "2"}},
        {"1/2A3-4", {"5.6", "1.75", "1.25", "0.36", "4"}},
        {"1/2A6-2", {"15.5", "1.56", "1.25", "0.36", "2"}},
        {"A10-3", {"7.9", "3.78", "2.5", "0.86", "3"}},
        {"A3-4", {"7.6", "3.5", "2.5", "0.86", "4"}},
        {"A8-3", {"16.2", "3.12", "2.5", "0.32", "3"}},
        {"A8-5", {"16.2", "3.12", "2.5", "0.32", "5"}},
        {"B4-2", {"19.8", "8.33", "5", "1.2", "2"}},
        {"B4-4", {"21", "8.33", "5", "1.1", "4"}},
        {"B4-6", {"21", "8.33", "5", "1.1", "6"}},
        {"B6-2", {"19.3", "6.24", "5", "0.83", "2"}},
        {"B6-4", {"20.1", "6.24", "5", "0.83", "4"}},
        {"B6-6", {"20.1", "6.24", "5", "0.83", "6"}},
        {"C5-3", {"25.5", "12.7", "10", "2.1", "3"}},
        {"C6-3", {"24.9", "12.48", "10", "1.7", "3"}},
        {"C6-5", {"25.8", "12.48", "10", "1.7", "5"}},
        {"C6-7", {"25.8", "12.48", "10", "1.7", "7"}},
        {"D12-3", {"42.2", "24.93", "20", "1.7", "3"}},
        {"D12-5", {"43.1", "24.93", "20", "1.7", "5"}},
        {"D12-7", {"43.1", "24.93", "20", "1.7", "7"}},
    };
    return rows;
}

TEST(EngineCatalogue, EveryRowIsFoundAndShownExactlyAsListed)
{
    // Comparing the counts first catches a catalogue row missing from the table, which the per-row
    // loop alone would never see.
    ASSERT_EQ(EngineCatalogue::Rows().size(), ExpectedRows().size());
    for (const RowTexts &expected : ExpectedRows()) {
        const auto row = EngineCatalogue::Find(expected.designation);
        // ASSERT rather than EXPECT, because the lines after it dereference row.
        ASSERT_TRUE(row) << expected.designation;
        EXPECT_EQ(row->Designation, expected.designation);
        const auto figures = EngineFigureTextsFor(expected.designation);
        ASSERT_TRUE(figures) << expected.designation;
        const std::vector<std::string> shown = {figures->EngineMass, figures->PropellantMass, figures->TotalImpulse,
                                                figures->ThrustDuration, figures->DelayTime};
        EXPECT_EQ(shown, expected.texts) << expected.designation;
    }
}

TEST(EngineCatalogue, FindComparesTheWholeTextExactly)
{
    // The cases are wrong letter case, a leading or trailing blank, a truncated prefix, an unknown
    // designation, empty text and a trailing newline. Both lookups must refuse every one, so
    // neither trims, folds case nor matches prefixes.
    for (const char *text : {"c6-5", "C6-5 ", " C6-5", "C6-", "D13-3", "", "C6-5\n"}) {
        EXPECT_FALSE(EngineCatalogue::Find(text)) << '"' << text << '"';
        EXPECT_FALSE(EngineFigureTextsFor(text)) << '"' << text << '"';
    }
}

TEST(EngineCatalogue, ListOffersNineteenRowsWithoutA85)
{
    const std::vector<std::string_view> expected = {
        "1/2A3-2", "1/2A3-4", "1/2A6-2", "A10-3", "A3-4", "A8-3", "B4-2", "B4-4", "B4-6", "B6-2",
        "B6-4", "B6-6", "C5-3", "C6-3", "C6-5", "C6-7", "D12-3", "D12-5", "D12-7"};
    // The vector comparison checks the exact sequence: the table order with only A8-5 dropped.
    EXPECT_EQ(EngineCatalogue::ListItems(), expected);
}

} // namespace
} // namespace altivane
