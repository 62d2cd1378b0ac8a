#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>

namespace altivane {

// The program's own face: "ＭＳ Ｐゴシック", which Linux desktops resolve to the metric-compatible IPAPGothic.
QFont ProgramFont(qreal points);

// A one-line text box in the program's look: a thin border and no inner padding, so that the fixed
// 12-point text fits the 22-pixel boxes; the border turns yellow while the box has the focus.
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
