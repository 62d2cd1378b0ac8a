#include "widgets/picturewidgets.h"

#include "pictures/svgimage.h"
#include "widgets/wholepixels.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QSvgRenderer>

#include <cmath>

namespace altivane {

QString AssetPicture(const QString &name)
{
    return QStringLiteral(":/assets/%1.svg").arg(name);
}

namespace {

QPixmap Render(QSvgRenderer &renderer, QSize size, qreal ratio)
{
    return RenderSvgAs<QPixmap>(renderer, size, ratio);
}

// The pixmap kept in cache, rendered again only when the size or the display scale changed:
// taken from the picture drawn ahead for this scale when there is one (the start-up picture's
// name), or else drawn now.
const QPixmap &Rendered(QPixmap &cache, QSvgRenderer &renderer, QSize size, qreal ratio, const QString &drawnAhead = {})
{
    if (cache.isNull() || cache.devicePixelRatio() != ratio || cache.deviceIndependentSize().toSize() != size) {
        const QImage ahead = drawnAhead.isEmpty() ? QImage() : Prerendered(drawnAhead, size, ratio);
        cache = ahead.isNull() ? Render(renderer, size, ratio) : QPixmap::fromImage(ahead);
    }
    return cache;
}

} // namespace

QPixmap RenderSvg(const QString &file, QSize size, qreal ratio)
{
    QSvgRenderer renderer(file);
    return Render(renderer, size, ratio);
}

PictureWidget::PictureWidget(const QString &picture, QWidget *parent)
    : QWidget(parent), m_name(picture), m_renderer(new QSvgRenderer(AssetPicture(picture), this))
{
}

void PictureWidget::paintEvent(QPaintEvent *)
{
    if (!m_renderer->isValid())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, Rendered(m_rendered, *m_renderer, m_renderer->defaultSize(), devicePixelRatioF(), m_name));
}

Outline::Outline(const QColor &colour, QWidget *parent) : QWidget(parent), m_colour(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Outline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Each edge runs the full length and overlaps its neighbours at the corners, drawn bottom,
    // right, left, top: that is how a style sheet's border blends there.
    const qreal w = width(), h = height();
    const QRectF bottom(0, h - 1, w, 1), right(w - 1, 0, 1, h), left(0, 0, 1, h), top(0, 0, w, 1);
    if (const qreal ratio = WholeScale(painter.deviceTransform())) {
        // At a whole scale every edge covers whole pixels, and the blend is the same without edge
        // coverage. The sides are blitted from a column of the colour: filling a one-pixel-wide
        // rectangle with a translucent colour goes through the painter's slowest path row by row
        // (about 100 µs a side of the main window's frame, against 5 µs for the column).
        const QSize columnPixels(int(ratio), int(std::lround(h * ratio)));
        if (m_column.size() != columnPixels) {
            m_column = QImage(columnPixels, QImage::Format_ARGB32_Premultiplied);
            m_column.fill(m_colour);
            m_column.setDevicePixelRatio(ratio);
        }
        painter.fillRect(bottom.toRect(), m_colour);
        painter.drawImage(right.topLeft(), m_column);
        painter.drawImage(left.topLeft(), m_column);
        painter.fillRect(top.toRect(), m_colour);
        return;
    }
    // Antialiased, so that at a fractional scale an edge that splits a device pixel blends into it.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    for (const QRectF &edge : {bottom, right, left, top})
        painter.drawRect(edge);
}

PictureButton::PictureButton(const QString &picture, QWidget *parent)
    : QAbstractButton(parent), m_normal(new QSvgRenderer(AssetPicture(picture), this)),
      m_pressed(new QSvgRenderer(AssetPicture(picture + QStringLiteral("_pressed")), this))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize PictureButton::sizeHint() const
{
    return m_normal->defaultSize();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool pressed = isDown() || isChecked();
    QSvgRenderer &face = pressed ? *m_pressed : *m_normal;
    if (face.isValid())
        painter.drawPixmap(0, 0, Rendered(pressed ? m_pressedRendered : m_normalRendered, face, size(), devicePixelRatioF()));
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace altivane
