// The flight log window over 10,000 flights: opening it (reading the log and filling the table),
// sorting by a figure, and drawing the comparison chart.
#include "flightlog/flightlog.h"
#include "windows/flightlogwindow.h"

#include "../tests/fixtures/designs.h"

#include <QApplication>
#include <QChartView>
#include <QPixmap>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace altivane;

struct Log {
    QTemporaryDir Dir;
    QString Path = Dir.filePath(QStringLiteral("flights.sqlite"));
    Log()
    {
        auto log = std::move(FlightLog::Open(Path)).value();
        std::vector<FlightRecord> flights;
        for (int i = 0; i < 10000; ++i) {
            FlightRecord flight;
            flight.Date = QStringLiteral("2026-%1-03T10:%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
            flight.Place = QStringLiteral("河川敷 %1").arg(i % 7);
            flight.Design = DesignItems(testing_designs::ReferenceDesign());
            flight.Engine = testing_designs::ReferenceMotor();
            flight.Predicted = 366.2 + i % 13;
            flight.Measured = 300.0 + i % 71;
            flight.Method = MeasureMethod::TwoStations;
            flights.push_back(flight);
        }
        log->AddAll(flights);
    }
};

Log &TenThousand()
{
    static Log log;
    return log;
}

FlightLogWindow::CurrentDesign Reference()
{
    return [] { return std::pair(testing_designs::ReferenceDesign(), testing_designs::ReferenceMotor()); };
}

void OpenAndSort(benchmark::State &state)
{
    Log &log = TenThousand();
    for (auto _ : state) {
        FlightLogWindow window(log.Path, Reference());
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.findChild<QTableView *>(QStringLiteral("Table"))->sortByColumn(FlightLogWindow::MeasuredColumn, Qt::AscendingOrder);
        benchmark::DoNotOptimize(window.winId());
    }
}
BENCHMARK(OpenAndSort)->Unit(benchmark::kMillisecond);

void DrawChart(benchmark::State &state)
{
    Log &log = TenThousand();
    FlightLogWindow window(log.Path, Reference());
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1100, 640);
    auto *chart = window.findChild<QChartView *>(QStringLiteral("Chart"));
    for (auto _ : state) {
        QPixmap picture(chart->size());
        static_cast<QWidget *>(chart)->render(&picture);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(DrawChart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
