#pragma once

// A flight log of N synthetic flights in a temporary folder, shared by the flight-log benchmarks.
// Every shown column varies (dates over a year, places, figures, methods, notes), so sorting by
// any of them does real work.

#include "flightlog/flightlog.h"

#include "fixtures/designs.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace altivane::bench {

inline std::vector<FlightRecord> SyntheticFlights(int count)
{
    constexpr MeasureMethod Methods[] = {MeasureMethod::TwoStations, MeasureMethod::OneStation,
                                         MeasureMethod::Altimeter, MeasureMethod::None};
    std::vector<FlightRecord> flights;
    flights.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        FlightRecord flight;
        flight.Date = QStringLiteral("2026-%1-%2T10:%3")
                          .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                          .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                          .arg(i % 60, 2, 10, QLatin1Char('0'));
        flight.Place = QStringLiteral("河川敷 %1").arg(i % 7);
        flight.Design = DesignItems(testing_designs::ReferenceDesign());
        flight.Design[0] = QStringLiteral("機体 %1").arg(i % 23).toStdString();
        flight.Engine = testing_designs::ReferenceMotor();
        flight.Predicted = 366.2 + i % 13;
        flight.PredictedSpeed = 80.5 + i % 17;
        flight.Method = Methods[i % 4];
        if (flight.Method != MeasureMethod::None)
            flight.Measured = 300.0 + i % 71;
        flight.Wind = (i % 9) * 0.5;
        flight.LaunchAngle = i % 11;
        flight.Notes = QStringLiteral("飛行 %1").arg(i);
        flights.push_back(flight);
    }
    return flights;
}

// A log file holding count synthetic flights; the folder goes with the object.
struct SyntheticLog {
    QTemporaryDir Dir;
    QString Path = Dir.filePath(QStringLiteral("flights.sqlite"));
    std::unique_ptr<FlightLog> Log;

    explicit SyntheticLog(int count)
    {
        auto opened = FlightLog::Open(Path);
        if (!opened || !opened.value()->AddAll(SyntheticFlights(count)))
            std::abort(); // no figures from a log that is not there
        Log = std::move(opened).value();
    }
};

} // namespace altivane::bench
