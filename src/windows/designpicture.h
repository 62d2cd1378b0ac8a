#pragma once

#include "tools/designdrawing.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QWidget>

#include <memory>

class QPainter;

namespace altivane {

class TextMeasures;

// Paints a design's side view into the area, scaled to fit with the axis horizontal: the parts,
// the length and diameter dimensions, a scale bar, the two markers with the stability between
// them, and below the drawing the advice sentence, the missing field and the notes. Used for the
// screen, the saved SVG and PNG, and the benchmark alike.
void PaintDesign(QPainter &painter, const DesignDrawing &drawing, const QRectF &area, const QFont &font);

// The view's canvas: paints the drawing it was last given, as PaintDesign does.
class DesignPicture final : public QWidget
{
    Q_OBJECT
public:
    explicit DesignPicture(QWidget *parent = nullptr);
    ~DesignPicture() override;
    void SetDrawing(DesignDrawing drawing);
    const DesignDrawing &Drawing() const { return m_drawing; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct GroundKey;

    DesignDrawing m_drawing;
    QImage m_ground;                      // the white area, parts and dimensions, at the display's pixels
    QList<QRectF> m_groundCaptions;       // where the ground's captions are
    std::unique_ptr<GroundKey> m_groundKey; // what m_ground was painted for
    std::unique_ptr<TextMeasures> m_measures;
};

} // namespace altivane
