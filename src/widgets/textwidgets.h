#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>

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
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);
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
