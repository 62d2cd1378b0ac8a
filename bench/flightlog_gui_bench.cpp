// The flight log window over 10,000 flights: opening it (reading the log and filling the table)
// and its first sort by each column, beside a reference measured in the same run; and drawing the
// comparison chart.
#include "flightlogfixture.h"
#include "windows/flightlogwindow.h"

#include <QApplication>
#include <QChartView>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <map>

namespace {

using namespace altivane;

constexpr int Flights = 10000;

bench::SyntheticLog &TenThousand()
{
    static bench::SyntheticLog log(Flights);
    return log;
}

FlightLogWindow::CurrentDesign Reference()
{
    return [] { return std::pair(testing_designs::ReferenceDesign(), testing_designs::ReferenceMotor()); };
}

double CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

using Row = std::array<QString, FlightLogWindow::ColumnCount>;

// The texts the window's table shows, every row and column, as the reference's content.
const std::vector<Row> &ShownTexts()
{
    static const std::vector<Row> texts = [] {
        FlightLogWindow window(TenThousand().Path, Reference());
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        const QAbstractItemModel *model = window.findChild<QTableView *>(QStringLiteral("Table"))->model();
        std::vector<Row> rows(std::size_t(model->rowCount()));
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < FlightLogWindow::ColumnCount; ++column)
                rows[std::size_t(row)][std::size_t(column)] = model->index(row, column).data().toString();
        }
        return rows;
    }();
    return texts;
}

// The reference: a plain table view over a QStandardItemModel of the same texts, filled and
// sorted by one column; CPU milliseconds, the least of a few tries.
double ReferenceMs(int column)
{
    static std::map<int, double> measured;
    if (const auto found = measured.find(column); found != measured.end())
        return found->second;
    const std::vector<Row> &texts = ShownTexts();
    double best = 1e300;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const double start = CpuMs();
        QStandardItemModel model(int(texts.size()), FlightLogWindow::ColumnCount);
        for (int row = 0; row < int(texts.size()); ++row) {
            for (int c = 0; c < FlightLogWindow::ColumnCount; ++c)
                model.setItem(row, c, new QStandardItem(texts[std::size_t(row)][std::size_t(c)]));
        }
        QTableView view;
        view.setModel(&model);
        view.setSortingEnabled(true);
        view.sortByColumn(column, Qt::AscendingOrder);
        benchmark::DoNotOptimize(view.winId());
        best = std::min(best, CpuMs() - start);
    }
    return measured[column] = best;
}

// Opening the window on the log and sorting it by one column, as a click on its header does.
void OpenAndSort(benchmark::State &state)
{
    const int column = int(state.range(0));
    const QString path = TenThousand().Path;
    double total = 0;
    for (auto _ : state) {
        const double start = CpuMs();
        FlightLogWindow window(path, Reference());
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.findChild<QTableView *>(QStringLiteral("Table"))->sortByColumn(column, Qt::AscendingOrder);
        benchmark::DoNotOptimize(window.winId());
        total += CpuMs() - start;
    }
    const double window = total / double(state.iterations());
    const double reference = ReferenceMs(column);
    state.counters["window_ms"] = window;
    state.counters["reference_ms"] = reference;
    state.counters["ratio"] = window / reference;
}
BENCHMARK(OpenAndSort)->DenseRange(0, FlightLogWindow::ColumnCount - 1)->Unit(benchmark::kMillisecond);

void DrawChart(benchmark::State &state)
{
    FlightLogWindow window(TenThousand().Path, Reference());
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
