#pragma once

#include "design/result.h"
#include "flightlog/flightrecord.h"

#include <QString>

#include <memory>
#include <vector>

namespace altivane {

// Why the log could not be opened or changed. Words are chosen where they are shown.
enum class LogErrorKind {
    CannotOpen, // the folder or file cannot be opened or created
    NotOurs,    // a file that is not a database, or a database of another program
    Damaged,    // our database, but its integrity check fails
    TooNew,     // written by a later version of the program
    Busy,       // another program held the database longer than the busy timeout
    Failed,     // a statement failed; nothing of the change was kept
    NotFound,   // no flight with that id
};
struct LogError {
    LogErrorKind Kind = LogErrorKind::Failed;
    QString Detail; // the database's own words, for the curious
};

inline constexpr int FlightLogSchemaVersion = 2;
inline constexpr int FlightLogBusyTimeoutMs = 5000;

// The flight log: an SQLite database of flights. Write-ahead logging and a busy timeout let a
// second instance of the program use the same file; foreign keys are on; every change runs in
// one transaction, so a change is kept whole or not at all, also when the program is killed.
// A file that is not ours, or is damaged, is refused and left exactly as it was.
class FlightLog
{
public:
    // Opens (or creates, with its folder) the log at path and brings an older schema up to date.
    static Result<std::unique_ptr<FlightLog>, LogError> Open(const QString &path);
    ~FlightLog();
    FlightLog(const FlightLog &) = delete;
    FlightLog &operator=(const FlightLog &) = delete;

    // Stores a new flight (its Id is ignored; a missing Uid is made) and gives its id.
    Result<qint64, LogError> Add(const FlightRecord &flight);
    // Stores several flights in one transaction: all of them, or none. Flights whose Uid the log
    // already holds are skipped (importing a file twice adds nothing); gives the number added.
    Result<int, LogError> AddAll(const std::vector<FlightRecord> &flights);
    // Replaces the flight with flight.Id.
    Result<bool, LogError> Update(const FlightRecord &flight);
    // Removes a flight and gives it back whole, so that it can be put back (Restore).
    Result<FlightRecord, LogError> Remove(qint64 id);
    // Puts a removed flight back under its old id.
    Result<bool, LogError> Restore(const FlightRecord &flight);

    Result<FlightRecord, LogError> Find(qint64 id) const;
    // Every flight by date, then id; withCurves false leaves the altimeter samples out (faster).
    Result<std::vector<FlightRecord>, LogError> All(bool withCurves = false) const;

    // Every flight's shown columns by date, then id, in one query that leaves the design out.
    Result<std::vector<FlightRow>, LogError> Rows() const;
    // The whole flights of the rocket of that name by date, then id, curves left out.
    Result<std::vector<FlightRecord>, LogError> OfRocket(const QString &rocket) const;

    QString Path() const { return m_path; }

private:
    FlightLog(QString connection, QString path);
    QString m_connection;
    QString m_path;
};

// Where the log lives: $XDG_DATA_HOME/altivane/flights.sqlite (~/.local/share by default).
QString DefaultFlightLogPath();

} // namespace altivane
