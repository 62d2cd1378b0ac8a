#pragma once

#include "scaling/displayscaling.h"

#include <QPoint>
#include <QRect>

class QScreen;
class QWidget;

namespace altivane {

struct TwipsPerPixel {
    float X;
    float Y;
};

// The display's twips per pixel: 1440 divided by its logical DPI (the primary screen when none is given).
TwipsPerPixel ScreenTwipsPerPixel(const QScreen *screen = nullptr);

// A rectangle in twips as pixels of a display.
QRect TwipsToPixels(float left, float top, float width, float height, TwipsPerPixel display);

// Applies a window's geometry table on a display: every control named in the table that the window
// holds (by objectName) gets its rescaled geometry and fixed font size. On the design grid nothing
// changes. The windows keep their client size themselves: it is the same in pixels on every display.
void ApplyDisplayScaling(QWidget *window, const WindowGeometryTable &table, TwipsPerPixel display);

} // namespace altivane
