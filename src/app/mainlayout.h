#pragma once

#include "design/rocketdesign.h"

#include <QString>

#include <optional>
#include <span>

namespace altivane {

enum class ControlKind {
    TextBox,      // numeric: right-aligned, no input method
    NameBox,      // left-aligned, any input (Japanese included)
    DateBox,      // centred, half-width alphanumerics
    DropDown,     // editable drop-down
    EngineChoice, // the engine drop-down with its confirm (widgets/enginechoice.h)
    TipButton,    // picture option button of the tip shape
    MethodBox,    // check box without text
    ConfirmButton,  // picture button confirming the engine
    SimulateButton, // picture button starting the simulation
    EngineField,  // display field of a motor figure
};

// One control of the main window: its layout name, the design field it holds (if any), which one
// of its kind it is, its place in the Tab order (-1: none) and the caption a screen reader
// announces for it. Its geometry is its row of MainWindowGeometry() (scaling/displayscaling.h).
struct MainControl {
    const char *Name;
    ControlKind Kind;
    std::optional<DesignField> Field;
    int Index; // TipButton: the TipShape; EngineField: the figure (0 = engine mass, Label1); MethodBox: the method (1, 2)
    int Tab;
    QString Caption;
};

// Every control of the main window in creation order, each field bound to its control in exactly this one place.
std::span<const MainControl> MainControls();

} // namespace altivane
