#pragma once

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QSvgRenderer>

#include <type_traits>

namespace altivane {

// An SVG picture drawn into a transparent picture (a QPixmap for the windows, a premultiplied ARGB
// QImage where there is no screen, as when the start-up picture is drawn ahead at build time) of
// the given size in device-independent pixels at the given device pixel ratio. An invalid renderer
// or an empty size gives a null picture.
template <typename Picture>
Picture RenderSvgAs(QSvgRenderer &renderer, QSize size, qreal ratio)
{
    static_assert(std::is_same_v<Picture, QImage> || std::is_same_v<Picture, QPixmap>);
    if (!renderer.isValid() || size.isEmpty())
        return {};
    Picture picture = [&] {
        if constexpr (std::is_same_v<Picture, QImage>)
            return QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
        else
            return QPixmap(size * ratio);
    }();
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return picture;
}

// The start-up picture is drawn ahead, at the display scales most screens use, into raw images
// kept in the program's resources: showing it at start-up is then a copy, not an SVG to parse and
// draw. A file holds a header (the bytes "AVPX", then width and height in pixels as 32-bit
// little-endian numbers) followed by the rows of premultiplied ARGB pixels, 4 bytes each.
inline constexpr qreal PrerenderedRatios[] = {1.0, 1.25, 1.5, 2.0};
QString PrerenderedPath(const QString &name, qreal ratio); // ":/prerendered/about@1.25.avpx"
QByteArray PrerenderedFile(const QImage &image);
// The picture's image as drawn ahead for exactly this size and ratio, sharing the resource's
// bytes; a null image when there is none (another scale, or not drawn ahead).
QImage Prerendered(const QString &name, QSize size, qreal ratio);

} // namespace altivane
