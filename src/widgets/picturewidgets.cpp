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

// The pixmap kept in cache, rendered again only when the size or the display scale changed.
const QPixmap &Rendered(QPixmap &cache, QSvgRenderer &renderer, QSize size, qreal ratio)
{
    if (cache.isNull() || cache.devicePixelRatio() != ratio || cache.deviceIndependentSize().toSize() != size)
        cache = Render(renderer, size, ratio);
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
    const QSize size = m_renderer->defaultSize();
    const qreal ratio = devicePixelRatioF();
    if (m_rendered.isNull() || m_rendered.devicePixelRatio() != ratio || m_rendered.deviceIndependentSize().toSize() != size) {
        // Drawn ahead for this scale (the start-up picture), or else drawn now.
        const QImage ahead = Prerendered(m_name, size, ratio);
        m_rendered = ahead.isNull() ? Render(*m_renderer, size, ratio) : QPixmap::fromImage(ahead);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_rendered);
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
