#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

class QSvgRenderer;

namespace altivane {

// The program's own face: "ＭＳ Ｐゴシック", which Linux desktops resolve to the metric-compatible IPAPGothic.
QFont ProgramFont(qreal points);

// A widget that shows one of the program's SVG pictures at its own pixel size from the top-left
// corner, drawn as vectors at any display scale.
class PictureWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PictureWidget(const QString &picture, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *m_renderer = nullptr;
};

// A button drawn as a picture, with a pressed look while it is held down or, for a checkable
// button, while it is checked.
class PictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    PictureButton(const QString &picture, const QString &pressedPicture, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *m_normal = nullptr;
    QSvgRenderer *m_pressed = nullptr;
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
