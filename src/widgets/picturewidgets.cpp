#include "widgets/picturewidgets.h"

#include "pictures/svgimage.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QSvgRenderer>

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
