#pragma once

// Pages that record what is painted on them, for checking printed sheets without a printer.

#include "windows/designfiles.h"

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygonF>
#include <QStringList>

#include <climits>

namespace altivane::testing {

// A page that records what is painted on it, in its own dots, at the PDF writer's 1200 dpi.
class RecordingEngine final : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        pages.back().polygons << QPolygonF(QList<QPointF>(points, points + count));
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            pages.back().lines << lines[i];
    }
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        pages.back().texts << item.text();
        pages.back().textBoxes << QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    }
    Type type() const override { return QPaintEngine::User; }

    struct Page {
        QList<QPolygonF> polygons;
        QList<QLineF> lines;
        QStringList texts;
        QList<QRectF> textBoxes; // where each text item stands
    };
    QList<Page> pages{Page{}};
};

// A page of the given size in dots at the given resolution that records what is painted on it.
class RecordingDevice : public QPaintDevice
{
public:
    RecordingDevice(int width, int height, int dpi) : m_width(width), m_height(height), m_dpi(dpi) {}
    QPaintEngine *paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        case PdmWidthMM: return qRound(m_width * 25.4 / m_dpi);
        case PdmHeightMM: return qRound(m_height * 25.4 / m_dpi);
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return m_dpi;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int m_width, m_height, m_dpi;
};

// A4 pages at the PDF writer's 1200 dpi.
class RecordingSheets final : public SheetDevice, public RecordingDevice
{
public:
    static constexpr int Dpi = 1200;
    RecordingSheets() : RecordingDevice(int(210 * Dpi / 25.4), int(297 * Dpi / 25.4), Dpi) {}
    QPaintDevice &Device() override { return *this; }
    bool NewPage() override
    {
        engine.pages << RecordingEngine::Page{};
        return true;
    }
    static double Mm(double dots) { return dots * 25.4 / Dpi; }
};

} // namespace altivane::testing
