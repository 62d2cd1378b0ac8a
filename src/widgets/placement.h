#pragma once

// Places a window's controls from its geometry table (scaling/displayscaling.h), in twips, on any
// display. A window calls PlaceControls once in its constructor, after building its controls and
// giving each the objectName of its table row:
//
//   PlaceControls(this, SimulatorGeometry(), ScreenTwipsPerPixel(screen()));
//
// Every twips-to-pixels conversion of the windows goes through TwipsToPixels: the controls here,
// and on the design grid (DesignGrid) the main window's client area, the about box's own size and
// the launch display's rising sprite.

#include "scaling/displayscaling.h"

#include <QRect>
#include <QStringList>

class QScreen;
class QWidget;

namespace altivane {

struct TwipsPerPixel {
    float X;
    float Y;
};

// The design grid every table is drawn on: 12 twips per pixel both ways (120 pixels per inch).
inline constexpr TwipsPerPixel DesignGrid{DesignTwipsPerPixel, DesignTwipsPerPixel};

// The display's twips per pixel: 1440 divided by its logical DPI (the primary screen when none is given).
TwipsPerPixel ScreenTwipsPerPixel(const QScreen *screen = nullptr);

// A rectangle in twips as pixels of a display, each side rounded to the nearest pixel (halves up).
QRect TwipsToPixels(float left, float top, float width, float height, TwipsPerPixel display);

// Every control of the table that the window holds (by objectName) at its design-grid pixels (its
// DesignGridPlaces row where it has one); then, on any display but the design grid, the
// display-scaling rule gives each its rescaled geometry and fixed font size. A row without a
// height (a drop-down) keeps the control's own height, and once rescaled its font's. The windows
// keep their client size themselves: it is the same in pixels on every display.
void PlaceControls(QWidget *window, const WindowGeometryTable &table, TwipsPerPixel display);

// The names of the table's rows that name no control of the window, and of design-grid places
// that have no row: empty for a window built to its table. PlaceControls stops the program on any.
QStringList UnplacedRows(const QWidget *window, const WindowGeometryTable &table);

} // namespace altivane
