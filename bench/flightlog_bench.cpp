// The flight log's heavy paths: an altimeter file of 100,000 rows, and a log of 10,000 flights
// read back and exported.
#include "flightlog/altimeterfile.h"
#include "flightlog/flightexchange.h"
#include "flightlog/flightlog.h"

#include "../tests/fixtures/designs.h"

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
    std::string text;
    for (int i = 0; i < 13; ++i)
        text += "# setting " + std::to_string(i) + "\n";
    text += "time,altitude,temperature\n";
    for (int i = 0; i < 100000; ++i) {
        const double t = i * 0.01;
        text += std::to_string(t) + "," + std::to_string(1000 * std::sin(t / 1000 * 3.14159)) + ",20.5\n";
    }
    return text;
}

void AltimeterCsv100000Rows(benchmark::State &state)
{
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

struct TenThousandFlights {
    QTemporaryDir Dir;
    std::unique_ptr<FlightLog> Log;
    TenThousandFlights()
    {
        Log = std::move(FlightLog::Open(Dir.filePath(QStringLiteral("flights.sqlite")))).value();
        std::vector<FlightRecord> flights;
        for (int i = 0; i < 10000; ++i) {
            FlightRecord flight;
            flight.Date = QStringLiteral("2026-05-03T10:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
            flight.Place = QStringLiteral("河川敷 %1").arg(i % 7);
            flight.Design = DesignItems(testing_designs::ReferenceDesign());
            flight.Engine = testing_designs::ReferenceMotor();
            flight.Predicted = 366.2 + i % 13;
            flight.Measured = 300.0 + i % 71;
            flight.Method = MeasureMethod::TwoStations;
            flights.push_back(flight);
        }
        Log->AddAll(flights);
    }
};

void ReadTenThousandFlights(benchmark::State &state)
{
    static TenThousandFlights log;
    for (auto _ : state) {
        auto flights = log.Log->All();
        benchmark::DoNotOptimize(flights);
    }
}
BENCHMARK(ReadTenThousandFlights)->Unit(benchmark::kMillisecond);

void ExportTenThousandFlightsCsv(benchmark::State &state)
{
    static TenThousandFlights log;
    const auto flights = log.Log->All().value();
    for (auto _ : state) {
        auto csv = FlightsCsv(flights);
        benchmark::DoNotOptimize(csv);
    }
}
BENCHMARK(ExportTenThousandFlightsCsv)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
