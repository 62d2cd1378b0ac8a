#pragma once

#include <QImage>

class QRegion;
class QWidget;

namespace altivane {

// The device pixels a widget's last paint left, to show again instead of painting while nothing
// the widget's look depends on has changed (the widget keeps that look beside them). Kept only
// where showing them again is exact: the paint covered the whole widget with opaque pixels, onto
// a raster image, at a whole display scale.
class KeptPixels
{
public:
    // Takes what the widget's paint, just ended, left over its whole rectangle; nothing when that
    // cannot be shown again exactly. Call from the widget's paint event, after its painter ended.
    void Take(QWidget &widget, const QRegion &painted);
    // Shows the kept pixels over the widget; false, drawing nothing, when there are none or they
    // were kept at another display scale. Call from the widget's paint event.
    bool Show(QWidget &widget) const;
    bool Held() const { return !m_pixels.isNull(); }
    void Drop() { m_pixels = QImage(); }

private:
    QImage m_pixels; // at the scale they were painted at
};

} // namespace altivane
