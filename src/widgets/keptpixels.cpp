/*
 * Captures a widget's painted pixels and draws them back only when doing so is exact. TakePixels
 * copies the widget's rectangle from the raster image the painter targets, but only if the paint
 * covered the whole widget at a whole scale and every pixel is opaque. ShowPixels draws the copy
 * back, replacing what is there, only at that same scale. WholeScaleImage is the check both of
 * them share.
 */
#include "widgets/keptpixels.h"

#include "widgets/wholepixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace altivane {

namespace {

// The pixel image a painter draws on at a whole scale, or null.
const QImage *WholeScaleImage(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    // A non-raster engine, a device that is not an image, or a fractional device transform each
    // give null.
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image || !WholeScale(painter.deviceTransform()))
        return nullptr;
    return static_cast<const QImage *>(engine->paintDevice());
}

bool Opaque(const QImage &pixels)
{
    // An image with no alpha channel is opaque, so there is no need to scan it.
    if (!pixels.hasAlphaChannel())
        return true;
    // The conversion lets each pixel be read as a QRgb that carries its alpha.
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

namespace kept {

QImage TakePixels(QWidget &widget, const QRegion &painted)
{
    // A paint that covered only part of the widget gives nothing.
    if (!painted.contains(widget.rect()))
        return {};
    // This painter is opened only to reach the device and its transform; nothing is drawn with it.
    const QPainter probe(&widget);
    const QImage *device = WholeScaleImage(probe);
    if (!device)
        return {};
    const QTransform toPixels = probe.deviceTransform();
    // For example, at scale 2 a 100×20 widget at the origin maps to 200×40 device pixels, which
    // must lie inside the image.
    const QRect pixels = toPixels.mapRect(QRectF(widget.rect())).toRect();
    if (!device->rect().contains(pixels))
        return {};
    QImage taken = device->copy(pixels);
    if (!Opaque(taken))
        return {};
    // m11 is the whole scale here, for example 2, so ShowPixels can compare it later.
    taken.setDevicePixelRatio(toPixels.m11());
    return taken;
}

bool ShowPixels(QWidget &widget, const QImage &pixels)
{
    QPainter painter(&widget);
    if (!WholeScaleImage(painter) || painter.deviceTransform().m11() != pixels.devicePixelRatio())
        return false;
    // Source replaces the destination pixels rather than blending with them; the kept pixels are
    // fully opaque.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), pixels);
    return true;
}

} // namespace kept

} // namespace altivane
