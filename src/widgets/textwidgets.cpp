#include "widgets/textwidgets.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

namespace altivane {

QFont ProgramFont(qreal points)
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setPointSizeF(points);
    return font;
}

void DrawTextRun(QPainter &painter, const QPointF &baseline, const QString &text)
{
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::SVG) {
        painter.drawText(baseline, text);
        return;
    }
    QPainterPath outlines;
    outlines.addText(baseline, painter.font(), text);
    const QColor colour = painter.pen().color();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(outlines);
    painter.restore();
}

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid #5a6b8c; padding: 0px 1px; background: white; color: black; }"
        "QLineEdit:focus { border: 1px solid #f2c94c; }"));
}

NumericTextBox::NumericTextBox(QWidget *parent) : TextBox(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void FittedLabel::paintEvent(QPaintEvent *event)
{
    const QRect area = contentsRect();
    const int advance = fontMetrics().horizontalAdvance(text());
    if (advance <= area.width() || wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const qreal squeeze = qreal(area.width()) / advance;
    painter.translate(area.left(), 0);
    painter.scale(squeeze, 1.0);
    painter.drawText(QRectF(0, area.top(), advance, area.height()), int(alignment() & Qt::AlignVertical_Mask), text());
}

} // namespace altivane
