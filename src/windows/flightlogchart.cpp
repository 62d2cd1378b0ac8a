#include "windows/flightlogchart.h"

#include "design/designfile.h"

#include <QChart>
#include <QGuiApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <QtMath>

#include <algorithm>

namespace altivane {

namespace {

constexpr int PredictedSamples = 240;
constexpr qreal FlightMarkerSize = 8; // [px]

// One flight's point: a disc of the series' colour, painted by a line series (drawn without its
// line) for every point at once. A scatter series makes a graphics item with a stroked outline
// for each point, which with thousands of flights was most of the time the window took to open.
QImage FlightMarker(const QColor &colour)
{
    const qreal ratio = qGuiApp->devicePixelRatio();
    const int side = qCeil(FlightMarkerSize * ratio);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(130), 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0.5, 0.5, FlightMarkerSize - 1, FlightMarkerSize - 1));
    return image;
}

} // namespace

std::vector<CurveSample> PredictedCurve(const FlightRecord &flight)
{
    const auto design = ApplyDesignItems(flight.Design);
    if (!design)
        return {};
    const auto plan = PlanFlight(design.value(), flight.Engine, PlanInputs{});
    if (!plan)
        return {};
    return SampleCurve(plan->Curve, PredictedSamples);
}

QChart *FlightLogChart(const std::vector<FlightRow> &flights, std::optional<qint64> chosenId, const FlightRecord *chosen,
                       const std::vector<AltitudeSample> &curve)
{
    auto *chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto *x = new QValueAxis(chart);
    auto *y = new QValueAxis(chart);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    if (chosen && !curve.empty()) {
        auto *measured = new QLineSeries(chart);
        measured->setName(QStringLiteral("高度計"));
        double top = 0, end = 0;
        for (const AltitudeSample &sample : curve) {
            measured->append(sample.Time, sample.Altitude);
            top = std::max(top, sample.Altitude);
            end = std::max(end, sample.Time);
        }
        chart->addSeries(measured);
        measured->attachAxis(x);
        measured->attachAxis(y);
        // Over it the flight plan's altitude against time for the design and motor as flown; the
        // predicted peak as a level line when that design cannot be flown any more.
        const std::vector<CurveSample> predicted = PredictedCurve(*chosen);
        if (!predicted.empty()) {
            chart->setTitle(QStringLiteral("高度計の記録と飛行計画の予測"));
            auto *plan = new QLineSeries(chart);
            plan->setName(QStringLiteral("予測（飛行計画）"));
            for (const CurveSample &sample : predicted) {
                plan->append(sample.Time, sample.Point.Altitude);
                top = std::max(top, sample.Point.Altitude);
                end = std::max(end, sample.Time);
            }
            chart->addSeries(plan);
            plan->attachAxis(x);
            plan->attachAxis(y);
        } else {
            chart->setTitle(QStringLiteral("高度計の記録と予測の最高点"));
            if (chosen->Predicted) {
                auto *peak = new QLineSeries(chart);
                peak->setName(QStringLiteral("予測の最高点"));
                peak->append(0, *chosen->Predicted);
                peak->append(end, *chosen->Predicted);
                chart->addSeries(peak);
                peak->attachAxis(x);
                peak->attachAxis(y);
                top = std::max(top, *chosen->Predicted);
            }
        }
        x->setRange(0, std::max(end, 1.0));
        y->setRange(0, top * 1.1 + 1);
        x->applyNiceNumbers();
        y->applyNiceNumbers();
        y->setLabelFormat(QStringLiteral("%.0f"));
        x->setTitleText(QStringLiteral("時刻 [s]"));
        y->setTitleText(QStringLiteral("高度 [m]"));
        return chart;
    }
    chart->setTitle(QStringLiteral("実測と予測の到達高度"));
    // The flights as markers on a series without a line (see FlightMarker).
    auto *points = new QLineSeries(chart);
    points->setName(QStringLiteral("飛行"));
    points->setMarkerSize(FlightMarkerSize);
    auto *chosenPoint = new QScatterSeries(chart);
    chosenPoint->setName(QStringLiteral("選んだ飛行"));
    chosenPoint->setMarkerSize(12);
    // The points handed over in one list each: a series redraws at every point appended.
    double top = 10;
    QList<QPointF> others, mine;
    others.reserve(qsizetype(flights.size()));
    for (const FlightRow &flight : flights) {
        if (!flight.Measured || !flight.Predicted)
            continue;
        (chosenId && flight.Id == *chosenId ? mine : others).append({*flight.Predicted, *flight.Measured});
        top = std::max({top, *flight.Predicted, *flight.Measured});
    }
    auto *diagonal = new QLineSeries(chart);
    diagonal->setName(QStringLiteral("y = x（予測どおり）"));
    diagonal->append(0, 0);
    diagonal->append(top * 1.1, top * 1.1);
    for (QAbstractSeries *series : std::initializer_list<QAbstractSeries *>{diagonal, points, chosenPoint}) {
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    const QColor colour = points->color(); // the colour the chart gave the series
    points->setLightMarker(FlightMarker(colour));
    points->setPen(Qt::NoPen);
    for (QLegendMarker *marker : chart->legend()->markers(points))
        marker->setBrush(colour);
    points->replace(others);
    chosenPoint->replace(mine);
    x->setRange(0, top * 1.1);
    y->setRange(0, top * 1.1);
    x->applyNiceNumbers();
    y->applyNiceNumbers();
    x->setLabelFormat(QStringLiteral("%.0f"));
    y->setLabelFormat(QStringLiteral("%.0f"));
    x->setTitleText(QStringLiteral("予測 [m]"));
    y->setTitleText(QStringLiteral("実測 [m]"));
    return chart;
}

} // namespace altivane
