// The flight log's heavy paths: an altimeter file of 100,000 rows, and a log of 10,000 flights
// read back and exported.
#include "flightlog/altimeterfile.h"
#include "flightlog/flightexchange.h"
#include "flightlog/flightlog.h"

#include "flightlogfixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

using namespace altivane;

// 100,000 samples at 100 Hz behind a 14-line header, altitude in feet.
std::string AltimeterCsv()
{
    // Thirteen setting lines plus the column line make the 14-line header.
    std::string text;
    for (int i = 0; i < 13; ++i)
        text += "# setting " + std::to_string(i) + "\n";
    text += "time,altitude,temperature\n";
    for (int i = 0; i < 100000; ++i) {
        // Time runs from 0 to 999.99 s in 0.01 s steps. The altitude is one arc that peaks at 1000
        // ft at t = 500 s and falls back near zero.
        const double t = i * 0.01;
        text += std::to_string(t) + "," + std::to_string(1000 * std::sin(t / 1000 * 3.14159)) + ",20.5\n";
    }
    return text;
}

void AltimeterCsv100000Rows(benchmark::State &state)
{
    // The file is written once before the loop, so only reading is timed. The folder is removed
    // when dir goes out of scope.
    const std::string text = AltimeterCsv();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("altimeter.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), qint64(text.size()));
    file.close();
    for (auto _ : state) {
        auto track = ReadAltimeterFile(path, {1, 2, AltitudeUnit::Feet, CsvSeparator::Auto});
        benchmark::DoNotOptimize(track);
    }
}
BENCHMARK(AltimeterCsv100000Rows)->Unit(benchmark::kMillisecond);

// A function-local static, so the log is built on the first call and shared by both flight
// benchmarks for the rest of the process.
bench::SyntheticLog &TenThousand()
{
    static bench::SyntheticLog log(10000);
    return log;
}

void ReadTenThousandFlights(benchmark::State &state)
{
    for (auto _ : state) {
        auto flights = TenThousand().Log->All();
        benchmark::DoNotOptimize(flights);
    }
}
BENCHMARK(ReadTenThousandFlights)->Unit(benchmark::kMillisecond);

void ExportTenThousandFlightsCsv(benchmark::State &state)
{
    // The flights are read once outside the loop, so only the CSV export is timed.
    const auto flights = TenThousand().Log->All().value();
    for (auto _ : state) {
        auto csv = FlightsCsv(flights);
        benchmark::DoNotOptimize(csv);
    }
}
BENCHMARK(ExportTenThousandFlightsCsv)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The core application exists for the whole run, before any benchmark uses Qt.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
