#include "windows/flightlogchart.h"

#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

namespace altivane {

QChart *FlightLogChart(const std::vector<FlightRecord> &flights, const FlightRecord *chosen,
                       const std::vector<AltitudeSample> &curve)
{
    auto *chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto *x = new QValueAxis(chart);
    auto *y = new QValueAxis(chart);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    if (chosen && !curve.empty()) {
        // The altimeter's curve; the predicted peak as a level line beside it.
        chart->setTitle(QStringLiteral("高度計の記録と予測の最高点"));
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
        x->setRange(0, std::max(end, 1.0));
        y->setRange(0, top * 1.1 + 1);
        x->setTitleText(QStringLiteral("時刻 [s]"));
        y->setTitleText(QStringLiteral("高度 [m]"));
        return chart;
    }
    chart->setTitle(QStringLiteral("実測と予測の到達高度"));
    auto *points = new QScatterSeries(chart);
    points->setName(QStringLiteral("飛行"));
    points->setMarkerSize(8);
    auto *chosenPoint = new QScatterSeries(chart);
    chosenPoint->setName(QStringLiteral("選んだ飛行"));
    chosenPoint->setMarkerSize(12);
    double top = 10;
    for (const FlightRecord &flight : flights) {
        if (!flight.Measured || !flight.Predicted)
            continue;
        (chosen && flight.Id == chosen->Id ? chosenPoint : points)->append(*flight.Predicted, *flight.Measured);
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
