#include "widgets/keptpixels.h"

#include "widgets/wholepixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace altivane {

namespace {

// The pixel image a painter draws on at a whole scale, the same across, or null.
const QImage *WholeScaleImage(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    const QTransform toPixels = painter.deviceTransform();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image || !MapsToWholePixels(toPixels)
        || toPixels.m11() != toPixels.m22() || toPixels.m11() < 1)
        return nullptr;
    return static_cast<const QImage *>(engine->paintDevice());
}

bool Opaque(const QImage &pixels)
{
    if (!pixels.hasAlphaChannel())
        return true;
    const QImage argb = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

void KeptPixels::Take(QWidget &widget, const QRegion &painted)
{
    Drop();
    if (!painted.contains(widget.rect()))
        return;
    const QPainter probe(&widget);
    const QImage *device = WholeScaleImage(probe);
    if (!device)
        return;
    const QTransform toPixels = probe.deviceTransform();
    const QRect pixels = toPixels.mapRect(QRectF(widget.rect())).toRect();
    if (!device->rect().contains(pixels))
        return;
    QImage kept = device->copy(pixels);
    if (!Opaque(kept))
        return;
    kept.setDevicePixelRatio(toPixels.m11());
    m_pixels = std::move(kept);
}

bool KeptPixels::Show(QWidget &widget) const
{
    if (m_pixels.isNull())
        return false;
    QPainter painter(&widget);
    if (!WholeScaleImage(painter) || painter.deviceTransform().m11() != m_pixels.devicePixelRatio())
        return false;
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), m_pixels);
    return true;
}

} // namespace altivane
