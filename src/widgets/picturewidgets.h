#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

class QSvgRenderer;

namespace altivane {

// The resource path of one of the program's own pictures: "main_background" gives ":/assets/main_background.svg".
QString AssetPicture(const QString &name);

// An SVG picture drawn into a pixmap of the given size in device-independent pixels at the given
// device pixel ratio, sharp at any scale; a missing picture gives an empty pixmap, which shows nothing.
QPixmap RenderSvg(const QString &file, QSize size, qreal ratio);

// A widget that shows one of the program's SVG pictures at its own pixel size from the top-left
// corner, sharp at any display scale. The picture is rendered once per display scale and then
// painted from that pixmap: re-rendering a window-sized SVG on every repaint costs milliseconds.
// A picture drawn ahead at build time for the display's scale is taken as it is.
class PictureWidget : public QWidget
{
    Q_OBJECT
public:
    // picture: an asset name, as for AssetPicture.
    explicit PictureWidget(const QString &picture, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QSvgRenderer *m_renderer = nullptr;
    QPixmap m_rendered;
};

// A one-pixel border of one colour around the widget's rectangle, over whatever lies beneath
// (the widget is transparent inside and to the mouse). Drawn as a style sheet's
// "border: 1px solid" draws it, pixel for pixel at any display scale, and at a whole scale in a
// small fraction of the time (a third of a millisecond per paint for the main window's frame).
class Outline : public QWidget
{
    Q_OBJECT
public:
    explicit Outline(const QColor &colour, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    QImage m_column; // a side's pixels at a whole display scale, kept while the height and scale hold
};

// A button drawn as a picture, with a pressed look while it is held down or, for a checkable
// button, while it is checked. One asset name gives both faces: "button_confirm" is drawn from
// button_confirm.svg and, pressed, from button_confirm_pressed.svg. Each face is rendered once per
// size and display scale.
class PictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PictureButton(const QString &picture, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *m_normal = nullptr;
    QSvgRenderer *m_pressed = nullptr;
    QPixmap m_normalRendered;
    QPixmap m_pressedRendered;
};

} // namespace altivane
