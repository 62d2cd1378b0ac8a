#include "widgets/textwidgets.h"

#include "widgets/keptpixels.h"
#include "widgets/wholepixels.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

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

namespace {

const QColor BoxBorder(0x5a, 0x6b, 0x8c);
const QColor FocusBorder(0xf2, 0xc9, 0x4c);

// The application's style, except for the boxes' look: the panel is the base colour with the
// border over it, drawn before the text, the selection and the cursor; and a box's size is its
// contents' (the text and its margins, which hold the border) with nothing added for a frame of the
// style's own.
class BoxStyle final : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_PanelLineEdit) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // One pixel of the layout wide at any display scale, blended where a scale splits a pixel;
        // bottom, right, top, left, so that the corners blend as they always have. At a whole
        // scale every strip covers whole pixels, and filling them is the same without the blending;
        // with an opaque base and border, so is the border colour's rectangle with the base inside.
        const QColor colour = option->state & State_HasFocus ? FocusBorder : BoxBorder;
        const QBrush &base = option->palette.base();
        const bool whole = MapsToWholePixels(painter->deviceTransform());
        if (whole && base.style() == Qt::SolidPattern && base.color().alpha() == 255 && colour.alpha() == 255) {
            painter->fillRect(option->rect, colour);
            painter->fillRect(option->rect.adjusted(1, 1, -1, -1), base.color());
            return;
        }
        painter->fillRect(option->rect, base);
        const QRectF r = option->rect;
        const QRectF strips[] = {QRectF(r.left(), r.bottom() - 1, r.width(), 1), QRectF(r.right() - 1, r.top(), 1, r.height()),
                                 QRectF(r.left(), r.top(), r.width(), 1), QRectF(r.left(), r.top(), 1, r.height())};
        if (whole) {
            for (const QRectF &strip : strips)
                painter->fillRect(strip.toRect(), colour);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        for (const QRectF &strip : strips)
            painter->drawRect(strip);
        painter->restore();
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override
    {
        if (type == CT_LineEdit)
            return contents;
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }
};

QStyle *TheBoxStyle()
{
    static QPointer<BoxStyle> style;
    if (!style) {
        style = new BoxStyle;
        style->setParent(QCoreApplication::instance()); // gone with the application, after its windows
    }
    return style;
}

} // namespace

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    setStyle(TheBoxStyle());
    setFrame(false);
    setTextMargins(2, 1, 2, 1); // the 1-pixel border, and 1 pixel more on either side
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white); // in every state
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
}

std::optional<TextBox::Look> TextBox::LookNow() const
{
    if (hasFocus() || hasSelectedText() || m_dragOver || !inputMask().isEmpty())
        return std::nullopt;
    const auto *proxy = qobject_cast<const QProxyStyle *>(style());
    return Look{.Text = text(),
                .Placeholder = placeholderText(),
                .Size = size(),
                .Font = font(),
                .Colours = palette().cacheKey(),
                .Alignment = int(alignment()),
                .Margins = textMargins(),
                .Cursor = cursorPosition(),
                .Echo = int(echoMode()),
                .Direction = int(layoutDirection()),
                .Enabled = isEnabled(),
                .ReadOnly = isReadOnly(),
                .Active = isActiveWindow(),
                .Style = style(),
                .BaseStyle = proxy ? proxy->baseStyle() : nullptr};
}

void TextBox::paintEvent(QPaintEvent *event)
{
    const std::optional<Look> look = LookNow();
    if (look && m_kept.Show(*this, *look))
        return;
    m_kept.Drop();
    QLineEdit::paintEvent(event);
    // A paint scrolls the text from where the last one left it, so the same look can paint
    // differently twice (after some changes a text longer than the box shifts on the second
    // paint). Once two paints of one look have left the cursor, and so the scroll, at the same
    // place, every further paint of that look paints the same pixels, and they may be kept.
    const QRect cursor = cursorRect();
    const bool settled = look && look == m_paintedLook && cursor == m_paintedCursor;
    m_paintedLook = look;
    m_paintedCursor = cursor;
    // The base must hide what is under the box, also on a display without an alpha channel.
    const QBrush &base = palette().base();
    if (!settled || base.style() != Qt::SolidPattern || !base.isOpaque())
        return;
    m_kept.Take(*this, event->region(), *look);
}

void TextBox::dragEnterEvent(QDragEnterEvent *event)
{
    m_dragOver = true; // the drop point shows as a cursor
    QLineEdit::dragEnterEvent(event);
}

void TextBox::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_dragOver = false;
    QLineEdit::dragLeaveEvent(event);
}

void TextBox::dropEvent(QDropEvent *event)
{
    m_dragOver = false;
    QLineEdit::dropEvent(event);
}

NumericTextBox::NumericTextBox(QWidget *parent) : TextBox(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void WhiteOnPicture(QLabel &label)
{
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    label.setPalette(colours);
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
