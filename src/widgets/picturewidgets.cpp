#include "widgets/picturewidgets.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QSvgRenderer>

namespace altivane {

QString AssetPicture(const QString &name)
{
    return QStringLiteral(":/assets/%1.svg").arg(name);
}

QPixmap RenderSvg(const QString &file, QSize size, qreal ratio)
{
    QSvgRenderer renderer(file);
    if (!renderer.isValid() || size.isEmpty())
        return {};
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

PictureWidget::PictureWidget(const QString &picture, QWidget *parent)
    : QWidget(parent), m_renderer(new QSvgRenderer(AssetPicture(picture), this))
{
}

void PictureWidget::paintEvent(QPaintEvent *)
{
    if (!m_renderer->isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&painter, QRectF(QPointF(0, 0), m_renderer->defaultSize()));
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
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer *face = (isDown() || isChecked()) ? m_pressed : m_normal;
    if (face->isValid())
        face->render(&painter, QRectF(rect()));
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace altivane
