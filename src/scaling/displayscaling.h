#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace altivane {

// Windows are laid out in twips (1/1440 inch) on a design grid of 12 twips per pixel.
inline constexpr double TwipsPerInch = 1440;
inline constexpr float DesignTwipsPerPixel = 12.0f;

// One row of a window's geometry table, in twips; a font size in points where the row sets one.
// Drop-down boxes give no height: theirs follows from the font.
struct ControlGeometry {
    std::string_view Name;
    float Left;
    float Top;
    float Width;
    std::optional<float> Height;
    std::optional<float> FontPoints;
};

struct WindowGeometryTable {
    float Width;  // outer size, twips
    float Height;
    std::span<const ControlGeometry> Controls;
    // Controls that stand elsewhere on the design grid than their row in Controls says. On the
    // design grid no scaling runs, so these rows place them there; on any other display the
    // scaling of their Controls row does.
    std::span<const ControlGeometry> DesignGridPlaces = {};
};

struct ScaledWindow {
    float Width;
    float Height;
    std::vector<ControlGeometry> Controls; // scaled twips; font sizes are kept, not multiplied
};

// Rescales a window's table so that every control keeps its design-grid pixel position on a
// display of the given twips per pixel (1440 / logical DPI). Returns nothing when the horizontal
// value is exactly the design grid's 12: the window keeps the geometry and fonts it was created with.
std::optional<ScaledWindow> ApplyDisplayScaling(const WindowGeometryTable &table, float twipsPerPixelX,
                                                float twipsPerPixelY);

// The tables of the five windows.
WindowGeometryTable MainWindowGeometry();
WindowGeometryTable RoughEstimateGeometry();
WindowGeometryTable SimulatorGeometry();
WindowGeometryTable MeasurementGeometry();
WindowGeometryTable AboutGeometry();

} // namespace altivane
