#include "app/rocketcalibrations.h"

#include "flightlog/flightlog.h"

#include <QFileInfo>

namespace altivane {

RocketCalibrations::RocketCalibrations() : RocketCalibrations(DefaultFlightLogPath()) {}

RocketCalibrations::RocketCalibrations(QString logPath) : m_path(std::move(logPath)) {}

std::vector<RocketCalibrations::FileStamp> RocketCalibrations::Stamps() const
{
    std::vector<FileStamp> stamps;
    for (const QString &path : {m_path, m_path + QStringLiteral("-wal")}) {
        const QFileInfo file(path);
        stamps.push_back(file.exists() ? FileStamp{true, file.size(), file.lastModified()} : FileStamp{});
    }
    return stamps;
}

void RocketCalibrations::ReadIfChanged()
{
    if (m_read && *m_read == Stamps())
        return;
    m_flights.clear();
    m_fits.clear();
    if (QFileInfo::exists(m_path)) {
        if (auto log = FlightLog::Open(m_path)) {
            if (const auto flights = log.value()->All())
                m_flights = MeasuredFlights(flights.value());
        }
    }
    // Taken once the log is closed again: opening and closing it may create or remove the
    // write-ahead log, which is no change of the flights.
    m_read = Stamps();
}

std::optional<DragCalibration> RocketCalibrations::For(const RocketDesign &design)
{
    ReadIfChanged();
    const std::string key = RocketKey(design);
    const auto kept = m_fits.find(key);
    if (kept != m_fits.end())
        return kept->second;
    return m_fits[key] = CalibrateFor(m_flights, design);
}

} // namespace altivane
