#include "scaling/displayscaling.h"

#include <array>

namespace altivane {

namespace {

constexpr float EditFont = 12.0f;
constexpr float EngineFieldFont = 10.0f;

using G = ControlGeometry;

// Main window: every control's place and fixed font size once display scaling runs. The
// exceptions to these places on the design grid are MainDesignGridPlaces below.
constexpr std::array MainGeometryRows = {
    G{"Image2", 2904, 0, 6660, 6252, std::nullopt},
    G{"TextRN", 3840, 120, 972, 264, EditFont},
    G{"TextDN", 5760, 120, 972, 264, EditFont},
    G{"TextDate", 7800, 120, 1092, 264, EditFont},
    G{"Text1", 4680, 960, 612, 264, EditFont},
    G{"Text2", 4680, 1680, 612, 264, EditFont},
    G{"Text3", 4680, 1920, 612, 264, EditFont},
    G{"Text4", 4680, 2400, 612, 264, EditFont},
    G{"Text5", 4680, 2640, 612, 264, EditFont},
    G{"Text6", 4680, 2880, 612, 264, EditFont},
    G{"Text7", 4680, 3600, 612, 264, EditFont},
    G{"Text8", 4680, 3840, 612, 264, EditFont},
    G{"Text9", 3960, 4080, 492, 264, EditFont},
    G{"Text10", 5400, 4080, 492, 264, EditFont},
    G{"Text11", 3960, 4320, 492, 264, EditFont},
    G{"Text12", 5400, 4320, 492, 264, EditFont},
    G{"Text13", 3960, 4560, 492, 264, EditFont},
    G{"Text14", 8280, 960, 612, 264, EditFont},
    G{"Text15", 8280, 1200, 612, 264, EditFont},
    G{"Text16", 7800, 3600, 732, 264, EditFont},
    G{"Text17", 7800, 3840, 732, 264, EditFont},
    G{"Text18", 7800, 4080, 732, 264, EditFont},
    G{"Text19", 7800, 4320, 732, 264, EditFont},
    G{"Text20", 7800, 4560, 732, 264, EditFont},
    G{"Text21", 7800, 4800, 732, 264, EditFont},
    G{"Text22", 7800, 5040, 732, 264, EditFont},
    G{"Text23", 7800, 5280, 732, 264, EditFont},
    G{"Text24", 8520, 3600, 732, 264, EditFont},
    G{"Text25", 8520, 3840, 732, 264, EditFont},
    G{"Text26", 8520, 4080, 732, 264, EditFont},
    G{"Text27", 8520, 4320, 732, 264, EditFont},
    G{"Text28", 8520, 4560, 732, 264, EditFont},
    G{"Text29", 8520, 4800, 732, 264, EditFont},
    G{"Text30", 8520, 5040, 732, 264, EditFont},
    G{"Text31", 8520, 5280, 732, 264, EditFont},
    G{"Label1", 5700, 5400, 372, 144, EngineFieldFont},
    G{"Label2", 5700, 5664, 372, 144, EngineFieldFont},
    G{"Label3", 4008, 5400, 372, 144, EngineFieldFont},
    G{"Label4", 4008, 5664, 372, 144, EngineFieldFont},
    G{"Label5", 4008, 5916, 372, 144, EngineFieldFont},
    G{"Option1(0)", 4680, 1248, 492, 252, std::nullopt},
    G{"Option1(1)", 5172, 1248, 492, 252, std::nullopt},
    G{"Option1(2)", 5664, 1248, 492, 252, std::nullopt},
    G{"Combo1", 4680, 3360, 612, std::nullopt, EditFont},
    G{"Combo2", 3960, 5040, 1212, std::nullopt, EditFont},
    G{"Command1", 5280, 5040, 612, 252, std::nullopt},
    G{"Simulate", 6600, 5880, 2604, 252, std::nullopt},
    G{"Check1", 6660, 792, 156, 180, std::nullopt},
    G{"Check2", 6660, 3144, 156, 180, std::nullopt},
};

// Where main window controls stand on the design grid (120 pixels per inch) apart from their rows
// above. The differences are deliberate and kept: on such a display the window looks as it always
// has, elsewhere the scaling rows place these controls.
constexpr std::array MainDesignGridPlaces = {
    // The designer's name, 12 twips up and left of its scaling row (5760, 120).
    G{"TextDN", 5748, 108, 972, 264, std::nullopt},
    // The body tube's length and diameter, 12 twips closer together than their scaling rows (tops 1680, 1920).
    G{"Text2", 4680, 1668, 612, 264, std::nullopt},
    G{"Text3", 4680, 1932, 612, 264, std::nullopt},
    // The frame around the method boxes: 300, 0, 495 by 521 pixels; its scaling row starts 58 pixels further left.
    G{"Image2", 3600, 0, 5940, 6252, std::nullopt},
    // The drop-downs are created 23 pixels tall; their scaling rows leave the height to the font.
    G{"Combo1", 4680, 3360, 612, 276, std::nullopt},
    G{"Combo2", 3960, 5040, 1212, 276, std::nullopt},
};

constexpr std::array RoughEstimateControls = {
    G{"Combo1", 1680, 480, 1092, std::nullopt, 12},
    G{"Command1", 2880, 480, 612, 252, std::nullopt},
    G{"Command2", 2880, 2400, 972, 252, std::nullopt},
    G{"Command3", 2880, 3960, 972, 252, std::nullopt},
    G{"Label1", 3144, 984, 492, 252, 12},
    G{"Label2", 3144, 1224, 492, 252, 12},
    G{"Label3", 1368, 984, 372, 252, 12},
    G{"Label4", 1368, 1224, 372, 252, 12},
    G{"Label5", 1368, 1452, 372, 252, 12},
    G{"Label6", 1692, 3024, 612, 252, 12},
    G{"Label7", 1692, 3264, 612, 252, 12},
    G{"Label8", 1692, 3504, 612, 252, 12},
    G{"Label9", 1692, 3744, 612, 252, 12},
    G{"Text1", 1680, 1920, 492, 264, 12},
};

constexpr std::array SimulatorControls = {
    G{"Image1", 120, 120, 2448, 4848, std::nullopt},
    G{"Image2", 1272, 4284, 120, 432, std::nullopt},
    G{"Label1", 3960, 960, 1092, 252, 12},
    G{"Label2", 3960, 1200, 612, 252, 12},
    G{"Label3", 3960, 1440, 612, 252, 12},
    G{"Label4", 3960, 1680, 612, 252, 12},
    G{"Label5", 3960, 1920, 612, 252, 12},
    G{"Label6", 3960, 2160, 612, 252, 12},
    G{"Label7", 3960, 2400, 612, 252, 12},
    G{"Label8", 3960, 3360, 612, 252, 12},
    G{"Label9", 3960, 3600, 612, 252, 12},
    G{"Label10", 3840, 240, 1212, 252, 12},
    G{"Label11", 3840, 480, 1212, 252, 12},
    G{"Label12", 3000, 3960, 2052, 972, 10},
    G{"Label13", 3960, 2640, 612, 252, 12},
};

constexpr std::array MeasurementControls = {
    G{"Picture1", 120, 132, 3492, 3612, std::nullopt},
    G{"Command1", 4440, 1400, 972, 252, std::nullopt},
    G{"Command2", 4440, 2640, 972, 252, std::nullopt},
    G{"Label1", 3972, 2280, 1200, 252, 12},
    G{"Text1", 4728, 600, 444, 228, 12},
    G{"Text2", 4728, 840, 444, 228, 12},
    G{"Text3", 4728, 1092, 444, 228, 12},
};

} // namespace

std::optional<ScaledWindow> ApplyDisplayScaling(const WindowGeometryTable &table, float twipsPerPixelX,
                                                float twipsPerPixelY)
{
    if (twipsPerPixelX == DesignTwipsPerPixel)
        return std::nullopt;
    // The factors and products are single-precision values, as the layout stores them.
    const float scaleX = twipsPerPixelX / DesignTwipsPerPixel;
    const float scaleY = twipsPerPixelY / DesignTwipsPerPixel;
    ScaledWindow scaled{table.Width * scaleX, table.Height * scaleY, {}};
    scaled.Controls.reserve(table.Controls.size());
    for (const ControlGeometry &control : table.Controls) {
        ControlGeometry row = control;
        row.Left = control.Left * scaleX;
        row.Top = control.Top * scaleY;
        row.Width = control.Width * scaleX;
        if (control.Height)
            row.Height = *control.Height * scaleY;
        scaled.Controls.push_back(row);
    }
    return scaled;
}

WindowGeometryTable MainWindowGeometry()
{
    return {9600, 6720, MainGeometryRows, MainDesignGridPlaces};
}

WindowGeometryTable RoughEstimateGeometry()
{
    return {4272, 4776, RoughEstimateControls};
}

WindowGeometryTable SimulatorGeometry()
{
    return {5532, 5400, SimulatorControls};
}

WindowGeometryTable MeasurementGeometry()
{
    return {5760, 4200, MeasurementControls};
}

WindowGeometryTable AboutGeometry()
{
    return {4800, 3000, {}};
}

} // namespace altivane
