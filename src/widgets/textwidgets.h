#pragma once

#include "widgets/keptpixels.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>

#include <optional>

class QPainter;

namespace altivane {

// The program's own face: "ＭＳ Ｐゴシック", which Linux desktops resolve to the metric-compatible IPAPGothic.
QFont ProgramFont(qreal points);

// Draws one run of text from its baseline's left end in the painter's font and pen colour. On an
// SVG picture the run becomes outlines: other viewers would choose their own font for a named
// family (ＭＳ Ｐゴシック exists on no Linux system) and place the separately positioned pieces
// over each other, so the picture would read differently from what the program shows.
void DrawTextRun(QPainter &painter, const QPointF &baseline, const QString &text);

// A one-line text box in the program's look: a thin border and no inner padding, so that the fixed
// 12-point text fits the 22-pixel boxes; the border turns yellow while the box has the focus.
// Drawn by a small style of its own rather than through a style sheet: a window of thirty boxes
// repaints them in about two thirds of the time, with the same pixels.
//
// A box without the focus keeps the pixels of its last paint and, while nothing its look depends
// on has changed, shows them again instead of painting: a window full of boxes repaints in a
// fraction of the time. Any other paint drops them. Only where that is exact: at a whole display
// scale, onto a pixel image, with an opaque base, and once two paints of the same look have left
// the text scrolled alike.
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Everything a paint of an unfocused box reads.
    struct Look {
        QString Text;
        QString Placeholder;
        QSize Size;
        QFont Font;
        qint64 Colours = 0;
        int Alignment = 0;
        QMargins Margins;
        int Cursor = 0;
        int Echo = 0;
        int Direction = 0;
        bool Enabled = false;
        bool ReadOnly = false;
        bool Active = false;
        const QStyle *Style = nullptr;
        const QStyle *BaseStyle = nullptr;
        bool operator==(const Look &) const = default;
    };
    // The look now, or nothing while its paint may differ from the last one's with the same look
    // (with the focus, a selection or a drag over it).
    std::optional<Look> LookNow() const;

    std::optional<Look> m_paintedLook; // of the last paint
    QRect m_paintedCursor;
    KeptPixels<Look> m_kept;
    bool m_dragOver = false;
};

// A text box for a figure: right-aligned, and the input method off, so that what is typed arrives
// as half-width characters.
class NumericTextBox : public TextBox
{
    Q_OBJECT
public:
    explicit NumericTextBox(QWidget *parent = nullptr);
};

// White text straight on a window's picture, in every state. Through the palette rather than a
// style sheet, which would send each of the label's paints through its rule matching.
void WhiteOnPicture(QLabel &label);

// A label whose one line of text is condensed to its width when the fixed font is too wide for it,
// so that no figure is cut off.
class FittedLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace altivane
