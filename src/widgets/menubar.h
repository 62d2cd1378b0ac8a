#pragma once

#include "widgets/keptpixels.h"

#include <QFont>
#include <QMenuBar>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class QStyle;

namespace altivane {

// The main window's menu bar. It shows the pixels of its last paint again while every item would
// be drawn as before (the same captions, places and states: highlighted, open, disabled) and the
// bar itself has not changed: laying out the captions' text was most of a repaint of the bar.
class MenuBar final : public QMenuBar
{
    Q_OBJECT
public:
    explicit MenuBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // What the style is given to draw one item with.
    struct ItemLook {
        QString Text;
        QRect Place;
        int State = 0;
        qint64 Icon = 0;
        qint64 Colours = 0;
        int ColourGroup = 0;
        bool Underlined = false; // the caption's access key
        bool operator==(const ItemLook &) const = default;
    };
    struct Look {
        std::vector<ItemLook> Items;
        QSize Size;
        QFont Font;
        qint64 Colours = 0;
        bool Enabled = false;
        bool Active = false;
        const QStyle *Style = nullptr;
        bool operator==(const Look &) const = default;
    };
    Look LookNow() const;

    KeptPixels<Look> m_kept;
};

} // namespace altivane
