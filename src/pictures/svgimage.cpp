/*
 * Writes and reads the raw format for pictures drawn ahead. PrerenderedFile turns an image into a
 * header followed by pixel rows. The build tool saves that under the name PrerenderedPath gives.
 * Prerendered then wraps the resource's bytes as a QImage without copying the pixels.
 */
#include "pictures/svgimage.h"

#include <QResource>
#include <QtEndian>

#include <cstring>

namespace altivane {

namespace {

constexpr char Magic[4] = {'A', 'V', 'P', 'X'};
constexpr qsizetype HeaderBytes = 12;

} // namespace

QString PrerenderedPath(const QString &name, qreal ratio)
{
    // QString::arg writes the ratio in its shortest form, so 1.0 gives "@1" and 1.25 gives
    // "@1.25".
    return QStringLiteral(":/prerendered/%1@%2.avpx").arg(name).arg(ratio);
}

QByteArray PrerenderedFile(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray file(Magic, sizeof Magic);
    const quint32 size[2] = {qToLittleEndian(quint32(image.width())), qToLittleEndian(quint32(image.height()))};
    file.append(reinterpret_cast<const char *>(size), sizeof size);
    for (int y = 0; y < image.height(); ++y)
        file.append(reinterpret_cast<const char *>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    return file;
}

QImage Prerendered(const QString &name, QSize size, qreal ratio)
{
    const QResource resource(PrerenderedPath(name, ratio));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < HeaderBytes || std::memcmp(resource.data(), Magic, sizeof Magic) != 0)
        return {};
    const uchar *data = resource.data();
    const QSize pixels(int(qFromLittleEndian<quint32>(data + 4)), int(qFromLittleEndian<quint32>(data + 8)));
    // Rejects a picture drawn for other pixel dimensions, and one whose byte count does not match.
    // For example, 100×50 at ratio 1.5 needs 150×75 pixels, which is 12 + 150·75·4 = 45012 bytes.
    if (pixels != size * ratio || resource.size() != HeaderBytes + qint64(pixels.width()) * pixels.height() * 4)
        return {};
    QImage image(data + HeaderBytes, pixels.width(), pixels.height(), pixels.width() * 4,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace altivane
