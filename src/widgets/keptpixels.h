#pragma once

#include <QImage>

#include <optional>
#include <utility>

class QRegion;
class QWidget;

namespace altivane {

namespace kept {
// What the widget's paint, just ended, left over its whole rectangle, at its display scale; a null
// image when that cannot be shown again exactly.
QImage TakePixels(QWidget &widget, const QRegion &painted);
// Shows pixels taken from the widget over it; false, drawing nothing, when they were taken at
// another display scale.
bool ShowPixels(QWidget &widget, const QImage &pixels);
} // namespace kept

// The device pixels a widget's last paint left, with the look it painted (whatever the widget's
// paint depends on, compared with ==), to show again instead of painting while the look has not
// changed. Kept only where showing them again is exact: the paint covered the whole widget with
// opaque pixels, onto a raster image, at a whole display scale.
template <typename Look>
class KeptPixels
{
public:
    // Takes what the widget's paint of look, just ended, left; nothing when that cannot be shown
    // again exactly. Call from the widget's paint event, after its painter ended.
    void Take(QWidget &widget, const QRegion &painted, Look look)
    {
        m_pixels = kept::TakePixels(widget, painted);
        if (m_pixels.isNull())
            m_look.reset();
        else
            m_look = std::move(look);
    }
    // Shows the pixels kept for look over the widget; false, drawing nothing, when there are none
    // for it at this display scale. Call from the widget's paint event.
    bool Show(QWidget &widget, const Look &look) const
    {
        return m_look && *m_look == look && kept::ShowPixels(widget, m_pixels);
    }
    void Drop()
    {
        m_pixels = QImage();
        m_look.reset();
    }

private:
    QImage m_pixels; // at the scale they were painted at
    std::optional<Look> m_look;
};

} // namespace altivane
