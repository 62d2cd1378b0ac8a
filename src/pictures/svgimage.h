#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QSvgRenderer;

namespace altivane {

// An SVG picture drawn into a transparent image of the given size in device-independent pixels at
// the given device pixel ratio (premultiplied ARGB), as the windows draw their pictures into a
// pixmap; used to draw the start-up picture ahead at build time, where there is no screen. An
// invalid renderer or an empty size gives a null image.
QImage RenderSvgImage(QSvgRenderer &renderer, QSize size, qreal ratio);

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
