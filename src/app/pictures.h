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

// A widget that shows one of the program's SVG pictures, drawn as vectors at any display scale.
// The picture keeps its own pixel size from the top-left corner unless it is stretched to fit.
class PictureWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PictureWidget(const QString &picture, QWidget *parent = nullptr, bool stretch = false);
    void SetPicture(const QString &picture);
    QString Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_picture;
    QSvgRenderer *m_renderer = nullptr;
    bool m_stretch = false;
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
