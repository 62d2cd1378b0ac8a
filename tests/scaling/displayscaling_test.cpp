/*
 * Tests check ApplyDisplayScaling, which takes a window's geometry table, laid out in twips on a
 * grid of 12 twips per pixel, with the display's horizontal and vertical twips per pixel, and
 * gives scaled geometry or nothing. On the grid's horizontal value it gives nothing; elsewhere
 * widths and lefts scale by the horizontal value over 12 and heights and tops by the vertical
 * value over 12, so each control keeps its design pixels while fonts keep their points. Row finds
 * a scaled control by name, and Pixels turns twips back into whole pixels.
 */
#include "scaling/displayscaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace altivane {
namespace {

const ControlGeometry &Row(const ScaledWindow &window, std::string_view name)
{
    for (const ControlGeometry &row : window.Controls) {
        if (row.Name == name)
            return row;
    }
    // A name the window lacks throws, failing the test instead of comparing some other row.
    throw std::out_of_range(std::string(name));
}

long Pixels(float twips, float twipsPerPixel)
{
    // lround rounds halves away from zero.
    return std::lround(twips / twipsPerPixel);
}

TEST(DisplayScaling, DesignGridChangesNothingEvenWhenOnlyTheVerticalValueDiffers)
{
    // Only the horizontal value decides whether anything changes: 12 gives nothing whatever the
    // vertical value is.
    EXPECT_FALSE(ApplyDisplayScaling(MainWindowGeometry(), 12.0f, 12.0f));
    EXPECT_FALSE(ApplyDisplayScaling(MainWindowGeometry(), 12.0f, 15.0f));
    EXPECT_FALSE(ApplyDisplayScaling(AboutGeometry(), 12.0f, 10.0f));
}

TEST(DisplayScaling, NinetySixDpiScalesByAQuarterAndKeepsFontSizes)
{
    const auto scaled = ApplyDisplayScaling(MainWindowGeometry(), 15.0f, 15.0f);
    ASSERT_TRUE(scaled);
    // 15 / 12 = 1.25: the design width of 9600 twips becomes 12000 and the height of 6720 becomes
    // 8400.
    EXPECT_EQ(scaled->Width, 12000.0f);
    EXPECT_EQ(scaled->Height, 8400.0f);
    const ControlGeometry &textRN = Row(*scaled, "TextRN");
    EXPECT_EQ(textRN.Left, 4800.0f); // 320 pixels, as on the design grid
    EXPECT_EQ(textRN.Top, 150.0f);   // 10 pixels
    EXPECT_EQ(textRN.FontPoints, 12.0f);
    EXPECT_EQ(Row(*scaled, "Label3").FontPoints, 10.0f);
    const ControlGeometry &combo = Row(*scaled, "Combo2");
    EXPECT_FALSE(combo.Height); // a drop-down's height follows its font
    // 1515 is the design width 1212 × 1.25.
    EXPECT_EQ(combo.Width, 1515.0f);
}

// On every display a table value of v twips lands on v / 12 pixels.
class PixelPositions : public testing::TestWithParam<float> {};

TEST_P(PixelPositions, EveryWindowKeepsItsDesignPixels)
{
    const float twipsPerPixel = GetParam();
    for (const WindowGeometryTable &table : {MainWindowGeometry(), RoughEstimateGeometry(), SimulatorGeometry(),
                                             MeasurementGeometry(), AboutGeometry()}) {
        const auto scaled = ApplyDisplayScaling(table, twipsPerPixel, twipsPerPixel);
        ASSERT_TRUE(scaled);
        // At 7.5 twips per pixel a width of 9600 scales by 0.625 to 6000 twips, which is 800
        // pixels, the same as 9600 / 12.
        EXPECT_EQ(Pixels(scaled->Width, twipsPerPixel), std::lround(table.Width / 12));
        EXPECT_EQ(Pixels(scaled->Height, twipsPerPixel), std::lround(table.Height / 12));
        ASSERT_EQ(scaled->Controls.size(), table.Controls.size());
        for (std::size_t i = 0; i < table.Controls.size(); ++i) {
            const ControlGeometry &design = table.Controls[i];
            const ControlGeometry &row = scaled->Controls[i];
            EXPECT_EQ(row.Name, design.Name);
            EXPECT_EQ(Pixels(row.Left, twipsPerPixel), std::lround(design.Left / 12)) << design.Name;
            EXPECT_EQ(Pixels(row.Top, twipsPerPixel), std::lround(design.Top / 12)) << design.Name;
            EXPECT_EQ(Pixels(row.Width, twipsPerPixel), std::lround(design.Width / 12)) << design.Name;
            EXPECT_EQ(row.FontPoints, design.FontPoints) << design.Name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, PixelPositions, testing::Values(15.0f, 10.0f, 7.5f),
                         [](const auto &info) { return "twips_per_pixel_" + std::to_string(int(info.param * 10)); });

TEST(DisplayScaling, OneHundredFortyFourDpiUsesTheSinglePrecisionFactor)
{
    const auto scaled = ApplyDisplayScaling(MainWindowGeometry(), 10.0f, 10.0f);
    ASSERT_TRUE(scaled);
    // The factor is worked out in single precision, so the width matches this float product
    // exactly while it is only near 8000.
    const float factor = 10.0f / 12.0f;
    EXPECT_EQ(scaled->Width, 9600.0f * factor);
    EXPECT_NEAR(scaled->Width, 8000.0f, 0.001f);
    EXPECT_NEAR(scaled->Height, 5600.0f, 0.001f);
}

TEST(DisplayScaling, VerticalFactorFollowsTheVerticalValue)
{
    // Horizontal 15 and vertical 10: Simulate's left 6600 × 1.25 = 8250, its top 5880 × 10 / 12 =
    // 4900 and its height 252 × 10 / 12 = 210.
    const auto scaled = ApplyDisplayScaling(MainWindowGeometry(), 15.0f, 10.0f);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->Width, 12000.0f);
    EXPECT_NEAR(scaled->Height, 5600.0f, 0.001f);
    const ControlGeometry &simulate = Row(*scaled, "Simulate");
    EXPECT_EQ(simulate.Left, 8250.0f);
    EXPECT_NEAR(simulate.Top, 4900.0f, 0.001f);
    EXPECT_NEAR(*simulate.Height, 210.0f, 0.001f);
}

// A design-grid place stands in for a scaling row, so it must name one: a misspelt name would
// leave the control at its scaling row on the design grid without a word.
TEST(DisplayScaling, EveryDesignGridPlaceNamesAControlOfItsWindow)
{
    for (const WindowGeometryTable &table : {MainWindowGeometry(), RoughEstimateGeometry(), SimulatorGeometry(),
                                             MeasurementGeometry(), AboutGeometry()}) {
        for (const ControlGeometry &place : table.DesignGridPlaces) {
            const auto named = [&place](const ControlGeometry &row) { return row.Name == place.Name; };
            // Exactly one row must match, since a repeated name is as unclear as a missing one.
            EXPECT_EQ(std::count_if(table.Controls.begin(), table.Controls.end(), named), 1) << place.Name;
        }
    }
}

} // namespace
} // namespace altivane
