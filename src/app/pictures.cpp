/*
 * Draws the program's SVG pictures with Qt's SVG renderer and fits text to its label, and builds
 * the program's font from a list of families. A picture widget paints one picture at its default
 * size. A picture button swaps between a normal and a pressed picture and adds a focus frame. A
 * fitted label squeezes a too-wide single line of text sideways instead of cutting it. Each widget
 * makes its renderers as its own Qt children, so they are freed with it.
 */
#include "app/pictures.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QSvgRenderer>

namespace altivane {

QFont ProgramFont(qreal points)
{
    QFont font;
    // Families are tried in order, and the first one installed is used, so the list runs from the
    // preferred face to its fallbacks.
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setPointSizeF(points);
    return font;
}

PictureWidget::PictureWidget(const QString &picture, QWidget *parent)
    : QWidget(parent), m_renderer(new QSvgRenderer(picture, this))
{
}

void PictureWidget::paintEvent(QPaintEvent *)
{
    // A picture that did not load leaves the widget blank.
    if (!m_renderer->isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn at the picture's default size from the top-left, not stretched: a larger widget shows
    // empty space to the right and below.
    m_renderer->render(&painter, QRectF(QPointF(0, 0), m_renderer->defaultSize()));
}

PictureButton::PictureButton(const QString &picture, const QString &pressedPicture, QWidget *parent)
    : QAbstractButton(parent), m_normal(new QSvgRenderer(picture, this)),
      m_pressed(new QSvgRenderer(pressedPicture, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize PictureButton::sizeHint() const
{
    // Only the normal picture sets the size; the pressed one is stretched to the same rect
    // whatever its own size.
    return m_normal->defaultSize();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A checked checkable button keeps the pressed look after the mouse is released.
    QSvgRenderer *face = (isDown() || isChecked()) ? m_pressed : m_normal;
    if (face->isValid())
        face->render(&painter, QRectF(rect()));
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Inset by 2 px on each side so that the frame sits inside the button's edge.
        option.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void FittedLabel::paintEvent(QPaintEvent *event)
{
    const QRect area = contentsRect();
    const int advance = fontMetrics().horizontalAdvance(text());
    // Text that fits, or wrapped text, is left to QLabel; only a single line wider than the
    // contents area is squeezed.
    if (advance <= area.width() || wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // Example: text 200 px wide in a 150 px area gives 0.75, so drawing the full 200 px after
    // scaling covers exactly 150 px.
    const qreal squeeze = qreal(area.width()) / advance;
    painter.translate(area.left(), 0);
    painter.scale(squeeze, 1.0);
    // Only the vertical part of the alignment is kept, because the scaled text already fills the
    // whole width.
    painter.drawText(QRectF(0, area.top(), advance, area.height()), int(alignment() & Qt::AlignVertical_Mask), text());
}

} // namespace altivane
