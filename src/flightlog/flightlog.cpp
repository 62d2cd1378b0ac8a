#include "flightlog/flightlog.h"

#include <QAtomicInt>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

namespace altivane {

namespace {

// Migrate writes this value into the database and RefuseDatabase compares it, so a database that
// already has tables but carries another id is refused.
constexpr qint64 ApplicationId = 0x41564E4C; // "AVNL" in the database header: the file is ours
// The 16 bytes, including the trailing NUL, that every SQLite database file starts with;
// RefuseForeignFile compares a file's first bytes against them.
constexpr QByteArrayView SqliteMagic("SQLite format 3\0", 16);

// Each schema step, from the version before it. Steps are only ever added, never changed:
// a database of any earlier version is brought up by running the steps after its version.
const char *const SchemaSteps[FlightLogSchemaVersion][2] = {
    {"CREATE TABLE flights ("
     " id INTEGER PRIMARY KEY,"
     " uid TEXT NOT NULL UNIQUE,"
     " date TEXT NOT NULL,"
     " place TEXT NOT NULL DEFAULT '',"
     " rocket TEXT NOT NULL,"
     " design TEXT NOT NULL,"
     " engine TEXT NOT NULL,"
     " predicted REAL, predicted_speed REAL, measured REAL,"
     " method TEXT NOT NULL DEFAULT '',"
     " wind REAL, launch_angle REAL,"
     " notes TEXT NOT NULL DEFAULT '')",
     "CREATE INDEX flights_rocket ON flights(rocket)"},
    {"CREATE TABLE altimeter_curves ("
     " flight_id INTEGER PRIMARY KEY REFERENCES flights(id) ON DELETE CASCADE,"
     " samples BLOB NOT NULL)",
     nullptr},
};

// Sorts a driver error into a kind by searching its text without regard to case. The checks run in
// order, so a text mentioning both "busy" and "malformed" counts as Busy; unmatched text is
// Failed, and the text is kept either way.
LogError ErrorOf(const QSqlError &error)
{
    const QString text = error.text();
    if (text.contains(QLatin1String("locked"), Qt::CaseInsensitive) || text.contains(QLatin1String("busy"), Qt::CaseInsensitive))
        return {LogErrorKind::Busy, text};
    if (text.contains(QLatin1String("malformed"), Qt::CaseInsensitive))
        return {LogErrorKind::Damaged, text};
    if (text.contains(QLatin1String("not a database"), Qt::CaseInsensitive))
        return {LogErrorKind::NotOurs, text};
    return {LogErrorKind::Failed, text};
}

// An empty text, never NULL, for the NOT NULL text columns.
QString Text(const QString &text)
{
    // A null QString would bind as SQL NULL and break a NOT NULL column, so it becomes an empty
    // string instead.
    return text.isNull() ? QStringLiteral("") : text;
}

QVariant Optional(const std::optional<double> &value)
{
    // An absent value binds as a null of type double, so the column gets SQL NULL rather than 0;
    // the overload below turns NULL back into nullopt.
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

std::optional<double> Optional(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

QString DesignJson(const DesignItemList &items)
{
    QJsonArray array;
    for (const std::string &item : items)
        array.append(QString::fromStdString(item));
    // Stored as a compact JSON array of the item strings, for example ["a","b"].
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

DesignItemList DesignFromJson(const QString &text)
{
    DesignItemList items{};
    // Text that is not a JSON array gives an empty array, so every item stays empty. Items beyond
    // DesignItemCount are dropped, and missing ones stay as empty strings.
    const QJsonArray array = QJsonDocument::fromJson(text.toUtf8()).array();
    for (int i = 0; i < DesignItemCount && i < array.size(); ++i)
        items[std::size_t(i)] = array[i].toString().toStdString();
    return items;
}

QString EngineJson(const EngineFigureTexts &engine)
{
    QJsonObject object;
    // Rows reads this key directly in SQL with json_extract, so renaming it would empty the engine
    // column of the listing.
    object[QLatin1String("Designation")] = QString::fromStdString(engine.Designation);
    object[QLatin1String("EngineMass")] = QString::fromStdString(engine.EngineMass);
    object[QLatin1String("PropellantMass")] = QString::fromStdString(engine.PropellantMass);
    object[QLatin1String("TotalImpulse")] = QString::fromStdString(engine.TotalImpulse);
    object[QLatin1String("ThrustDuration")] = QString::fromStdString(engine.ThrustDuration);
    object[QLatin1String("DelayTime")] = QString::fromStdString(engine.DelayTime);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

EngineFigureTexts EngineFromJson(const QString &text)
{
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    const auto field = [&](const char *key) { return object[QLatin1String(key)].toString().toStdString(); };
    // The braces follow EngineFigureTexts' member order, which differs from the key order written
    // above: Designation comes last here. A missing key reads as an empty string.
    return {field("EngineMass"), field("PropellantMass"), field("TotalImpulse"), field("ThrustDuration"),
            field("DelayTime"), field("Designation")};
}

QByteArray CurveBlob(const std::vector<AltitudeSample> &curve)
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Layout: a quint32 count, then each sample's Time and Altitude, all little-endian;
    // CurveFromBlob reads the same order.
    out << quint32(curve.size());
    for (const AltitudeSample &sample : curve)
        out << sample.Time << sample.Altitude;
    return blob;
}

std::vector<AltitudeSample> CurveFromBlob(const QByteArray &blob)
{
    QDataStream in(blob);
    in.setByteOrder(QDataStream::LittleEndian);
    quint32 count = 0;
    in >> count;
    std::vector<AltitudeSample> curve;
    // The reservation is capped by the blob size, so a damaged count cannot force a huge
    // allocation. For example, a 36-byte blob reserves at most 2 samples whatever the count
    // claims.
    curve.reserve(std::min<quint32>(count, quint32(blob.size() / 16)));
    // Stops at the first failed read, so a truncated blob yields the samples read so far; the
    // check below drops a sample that was only partly read.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        AltitudeSample sample;
        in >> sample.Time >> sample.Altitude;
        if (in.status() == QDataStream::Ok)
            curve.push_back(sample);
    }
    return curve;
}

// RecordOf reads these by position, so the two must change together. The rocket column is left out
// because the record derives it with RocketName.
constexpr const char *Columns =
    "id, uid, date, place, design, engine, predicted, predicted_speed, measured, method, wind, launch_angle, notes";

FlightRecord RecordOf(const QSqlQuery &query)
{
    FlightRecord flight;
    flight.Id = query.value(0).toLongLong();
    flight.Uid = query.value(1).toString();
    flight.Date = query.value(2).toString();
    flight.Place = query.value(3).toString();
    flight.Design = DesignFromJson(query.value(4).toString());
    flight.Engine = EngineFromJson(query.value(5).toString());
    flight.Predicted = Optional(query.value(6));
    flight.PredictedSpeed = Optional(query.value(7));
    flight.Measured = Optional(query.value(8));
    // A name that no method matches, including an empty one, reads back as Other rather than
    // failing the whole read.
    flight.Method = MethodFromName(query.value(9).toString()).value_or(MeasureMethod::Other);
    flight.Wind = Optional(query.value(10));
    flight.LaunchAngle = Optional(query.value(11));
    flight.Notes = query.value(12).toString();
    return flight;
}

// One transaction: the work runs between BEGIN IMMEDIATE and COMMIT, or is rolled back whole.
template <typename T, typename Work>
Result<T, LogError> InTransaction(QSqlDatabase db, Work &&work)
{
    QSqlQuery begin(db);
    // IMMEDIATE takes the write lock at the start. A busy database therefore fails here, after the
    // busy timeout, rather than part way through the work.
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return ErrorOf(begin.lastError());
    // The work must run its queries on this same db, or they fall outside the transaction.
    Result<T, LogError> outcome = work();
    QSqlQuery end(db);
    if (!outcome) {
        // A failed rollback is ignored; the caller gets the work's own error.
        end.exec(QStringLiteral("ROLLBACK"));
        return outcome;
    }
    if (!end.exec(QStringLiteral("COMMIT"))) {
        const LogError error = ErrorOf(end.lastError());
        // A failed COMMIT leaves the transaction open, so it is rolled back to keep the connection
        // usable. The commit's error is the one returned.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return error;
    }
    return outcome;
}

// Binds a flight's columns from date to notes, in the order of the INSERT and UPDATE statements.
void BindFields(QSqlQuery &query, const FlightRecord &flight)
{
    query.addBindValue(Text(flight.Date));
    query.addBindValue(Text(flight.Place));
    // The rocket is stored only for the index and for OfRocket's filter; RecordOf never reads it
    // back.
    query.addBindValue(Text(flight.RocketName()));
    query.addBindValue(DesignJson(flight.Design));
    query.addBindValue(EngineJson(flight.Engine));
    query.addBindValue(Optional(flight.Predicted));
    query.addBindValue(Optional(flight.PredictedSpeed));
    query.addBindValue(Optional(flight.Measured));
    query.addBindValue(Text(MethodName(flight.Method)));
    query.addBindValue(Optional(flight.Wind));
    query.addBindValue(Optional(flight.LaunchAngle));
    query.addBindValue(Text(flight.Notes));
}

// Stores the altimeter curve of a flight when it has one.
Result<bool, LogError> StoreCurve(QSqlDatabase db, qint64 id, const std::vector<AltitudeSample> &curve)
{
    // No row is written for an empty curve, and CurveOf then returns an empty vector, so an empty
    // curve and a missing one look the same.
    if (curve.empty())
        return true;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO altimeter_curves (flight_id, samples) VALUES (?, ?)"));
    query.addBindValue(id);
    query.addBindValue(CurveBlob(curve));
    if (!query.exec())
        return ErrorOf(query.lastError());
    return true;
}

Result<qint64, LogError> Insert(QSqlDatabase db, const FlightRecord &flight, bool keepId)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO flights (id, uid, date, place, rocket, design, engine, predicted,"
                                 " predicted_speed, measured, method, wind, launch_angle, notes)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // A NULL id lets SQLite choose the next rowid. Only Restore passes keepId, to put a removed
    // flight back under its old id, and an Id of 0 or below always gets a new one.
    query.addBindValue(keepId && flight.Id > 0 ? QVariant(flight.Id) : QVariant(QMetaType::fromType<qint64>()));
    // A flight without a uid gets a new UUID without braces. AddAll matches on uid to skip flights
    // it already holds, so an imported flight keeps its uid.
    query.addBindValue(flight.Uid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : flight.Uid);
    BindFields(query, flight);
    if (!query.exec())
        return ErrorOf(query.lastError());
    // The id SQLite assigned, or the kept one, which becomes the curve's flight_id.
    const qint64 id = query.lastInsertId().toLongLong();
    const auto curve = StoreCurve(db, id, flight.Curve);
    if (!curve)
        return curve.error();
    return id;
}

Result<std::vector<AltitudeSample>, LogError> CurveOf(QSqlDatabase db, qint64 id)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT samples FROM altimeter_curves WHERE flight_id = ?"));
    query.addBindValue(id);
    if (!query.exec())
        return ErrorOf(query.lastError());
    // A flight with no curve row gets an empty curve, not an error.
    if (!query.next())
        return std::vector<AltitudeSample>{};
    return CurveFromBlob(query.value(0).toByteArray());
}

// Runs a statement that yields one row and returns its first column as an integer. A statement
// that yields no row also counts as a failure.
Result<qint64, LogError> Pragma(QSqlDatabase db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement) || !query.next())
        return ErrorOf(query.lastError());
    return query.value(0).toLongLong();
}

// Reads the file's first bytes: an existing, non-empty file must be an SQLite database before
// the driver is let near it.
std::optional<LogError> RefuseForeignFile(const QString &path)
{
    QFile file(path);
    // A missing or empty file is accepted, because SQLite will create the database in it.
    if (!file.exists() || QFileInfo(path).size() == 0)
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        return LogError{LogErrorKind::CannotOpen, file.errorString()};
    // A file shorter than 16 bytes reads fewer bytes, so it fails this comparison as well.
    if (file.read(SqliteMagic.size()) != SqliteMagic)
        return LogError{LogErrorKind::NotOurs, QStringLiteral("not an SQLite database")};
    return std::nullopt;
}

// Checks a database before anything is written to it; nothing when it may be used.
std::optional<LogError> RefuseDatabase(QSqlDatabase db)
{
    const auto applicationId = Pragma(db, QStringLiteral("PRAGMA application_id"));
    if (!applicationId)
        return applicationId.error();
    const auto tables = Pragma(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (!tables)
        return tables.error();
    // A brand-new database has no tables and is accepted whatever its id; Migrate then stamps it.
    if (applicationId.value() != ApplicationId && tables.value() > 0)
        return LogError{LogErrorKind::NotOurs, QStringLiteral("application_id %1").arg(applicationId.value())};
    QSqlQuery check(db);
    if (!check.exec(QStringLiteral("PRAGMA quick_check")))
        return LogError{LogErrorKind::Damaged, check.lastError().text()};
    // quick_check answers with the single row "ok" when it finds nothing wrong; otherwise the
    // first row describes a problem and is kept as the error text.
    if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
        return LogError{LogErrorKind::Damaged, check.value(0).toString()};
    const auto version = Pragma(db, QStringLiteral("PRAGMA user_version"));
    if (!version)
        return version.error();
    // Older versions pass, because Migrate upgrades them. A newer one is refused, so this code
    // never writes into a schema it does not know.
    if (version.value() > FlightLogSchemaVersion)
        return LogError{LogErrorKind::TooNew, QStringLiteral("schema %1").arg(version.value())};
    return std::nullopt;
}

Result<bool, LogError> Migrate(QSqlDatabase db)
{
    return InTransaction<bool>(db, [&]() -> Result<bool, LogError> {
        // Read again inside the transaction: another instance may have migrated meanwhile.
        const auto version = Pragma(db, QStringLiteral("PRAGMA user_version"));
        if (!version)
            return version.error();
        // For example, a database at version 1 runs only SchemaSteps[1], which creates
        // altimeter_curves, while a new one at version 0 runs every step.
        for (qint64 step = version.value(); step < FlightLogSchemaVersion; ++step) {
            for (const char *statement : SchemaSteps[step]) {
                QSqlQuery query(db);
                // A nullptr pads a step that has fewer statements than the row holds.
                if (statement && !query.exec(QString::fromLatin1(statement)))
                    return ErrorOf(query.lastError());
            }
        }
        QSqlQuery query(db);
        // The version and id are written only when steps ran. Because this happens inside the
        // transaction, a failure here rolls back the new tables too.
        if (version.value() != FlightLogSchemaVersion
            && (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(FlightLogSchemaVersion))
                || !query.exec(QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId))))
            return ErrorOf(query.lastError());
        return true;
    });
}

} // namespace

// Only the names are stored here; Open adds and opens the connection under that name.
FlightLog::FlightLog(QString connection, QString path) : m_connection(std::move(connection)), m_path(std::move(path)) {}

FlightLog::~FlightLog()
{
    // The handle returned by database() is a temporary that dies at the end of this statement,
    // before removeDatabase, which Qt requires to remove the connection without a live handle.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

Result<std::unique_ptr<FlightLog>, LogError> FlightLog::Open(const QString &path)
{
    if (const auto refused = RefuseForeignFile(path))
        return *refused;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return LogError{LogErrorKind::CannotOpen, QFileInfo(path).absolutePath()};

    // An atomic counter gives each FlightLog its own connection name, so two logs never share one
    // Qt connection, even on the same file.
    static QAtomicInt connections;
    const QString connection = QStringLiteral("altivane-flightlog-%1").arg(connections.fetchAndAddRelaxed(1));
    // The log exists before the connection is added, so every early return below destroys it and
    // its destructor removes the connection again.
    std::unique_ptr<FlightLog> log(new FlightLog(connection, path));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    // Lets SQLite wait up to this many milliseconds for another process's lock before reporting
    // busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(FlightLogBusyTimeoutMs));
    if (!db.open())
        return LogError{LogErrorKind::CannotOpen, db.lastError().text()};
    if (const auto refused = RefuseDatabase(db))
        return *refused;
    QSqlQuery setup(db);
    // These run only after RefuseDatabase has passed, so a refused file is never switched to WAL
    // or otherwise changed.
    for (const char *statement : {"PRAGMA journal_mode = WAL", "PRAGMA foreign_keys = ON", "PRAGMA synchronous = FULL"}) {
        if (!setup.exec(QString::fromLatin1(statement)))
            return ErrorOf(setup.lastError());
    }
    const auto migrated = Migrate(db);
    if (!migrated)
        return migrated.error();
    return log;
}

Result<qint64, LogError> FlightLog::Add(const FlightRecord &flight)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Add never keeps the record's id; a uid already on the record is kept.
    return InTransaction<qint64>(db, [&] { return Insert(db, flight, false); });
}

Result<int, LogError> FlightLog::AddAll(const std::vector<FlightRecord> &flights)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    return InTransaction<int>(db, [&]() -> Result<int, LogError> {
        // Counts only inserted flights. Importing 5 flights of which 2 have uids already in the
        // log returns 3, and a uid repeated within the import is also skipped, because the earlier
        // insert is visible inside the same transaction.
        int added = 0;
        QSqlQuery known(db);
        known.prepare(QStringLiteral("SELECT 1 FROM flights WHERE uid = ?"));
        for (const FlightRecord &flight : flights) {
            if (!flight.Uid.isEmpty()) {
                known.addBindValue(flight.Uid);
                if (!known.exec())
                    return ErrorOf(known.lastError());
                if (known.next())
                    continue;
            }
            const auto id = Insert(db, flight, false);
            if (!id)
                return id.error();
            ++added;
        }
        return added;
    });
}

Result<bool, LogError> FlightLog::Update(const FlightRecord &flight)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    return InTransaction<bool>(db, [&]() -> Result<bool, LogError> {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE flights SET date = ?, place = ?, rocket = ?, design = ?, engine = ?,"
                                     " predicted = ?, predicted_speed = ?, measured = ?, method = ?, wind = ?,"
                                     " launch_angle = ?, notes = ? WHERE id = ?"));
        BindFields(query, flight);
        query.addBindValue(flight.Id);
        if (!query.exec())
            return ErrorOf(query.lastError());
        // No matching id means nothing changed; the NotFound error rolls the transaction back.
        if (query.numRowsAffected() != 1)
            return LogError{LogErrorKind::NotFound, QString::number(flight.Id)};
        QSqlQuery curve(db);
        // The old curve is deleted and the new one stored, so the curve is replaced as a whole,
        // and an empty curve removes it.
        curve.prepare(QStringLiteral("DELETE FROM altimeter_curves WHERE flight_id = ?"));
        curve.addBindValue(flight.Id);
        if (!curve.exec())
            return ErrorOf(curve.lastError());
        return StoreCurve(db, flight.Id, flight.Curve);
    });
}

Result<FlightRecord, LogError> FlightLog::Remove(qint64 id)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    return InTransaction<FlightRecord>(db, [&]() -> Result<FlightRecord, LogError> {
        // The whole flight, curve included, is read before deleting, so a caller can hand it to
        // Restore to undo. Find uses the same connection, so it reads inside this transaction.
        auto flight = Find(id);
        if (!flight)
            return flight;
        QSqlQuery query(db);
        query.prepare(QStringLiteral("DELETE FROM flights WHERE id = ?"));
        query.addBindValue(id);
        if (!query.exec())
            return ErrorOf(query.lastError());
        return flight;
    });
}

Result<bool, LogError> FlightLog::Restore(const FlightRecord &flight)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    return InTransaction<bool>(db, [&]() -> Result<bool, LogError> {
        // If the old id or uid is taken again by now, the insert fails and nothing is written.
        const auto id = Insert(db, flight, true);
        if (!id)
            return id.error();
        return true;
    });
}

Result<FlightRecord, LogError> FlightLog::Find(qint64 id) const
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1 FROM flights WHERE id = ?").arg(QLatin1String(Columns)));
    query.addBindValue(id);
    if (!query.exec())
        return ErrorOf(query.lastError());
    if (!query.next())
        return LogError{LogErrorKind::NotFound, QString::number(id)};
    FlightRecord flight = RecordOf(query);
    // The curve comes from a second query; a failure there fails the whole lookup.
    auto curve = CurveOf(db, id);
    if (!curve)
        return curve.error();
    flight.Curve = std::move(curve).value();
    return flight;
}

Result<std::vector<FlightRecord>, LogError> FlightLog::All(bool withCurves) const
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Ordered by the date text, then by id for flights with the same date.
    if (!query.exec(QStringLiteral("SELECT %1 FROM flights ORDER BY date, id").arg(QLatin1String(Columns))))
        return ErrorOf(query.lastError());
    std::vector<FlightRecord> flights;
    while (query.next()) {
        flights.push_back(RecordOf(query));
        // Without curves each record's Curve stays empty; with them, every flight costs one extra
        // query.
        if (withCurves) {
            auto curve = CurveOf(db, flights.back().Id);
            if (!curve)
                return curve.error();
            flights.back().Curve = std::move(curve).value();
        }
    }
    return flights;
}

Result<std::vector<FlightRow>, LogError> FlightLog::Rows() const
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Notes are cut at the first line feed, and appending char(10) makes sure instr always finds
    // one: "a\nb" gives "a", and "abc" gives "abc". The engine column is just the Designation
    // taken from the engine JSON.
    if (!query.exec(QStringLiteral(
            "SELECT id, date, rocket, json_extract(engine, '$.Designation'), place, predicted, predicted_speed,"
            " measured, method, wind, launch_angle, substr(notes, 1, instr(notes || char(10), char(10)) - 1)"
            " FROM flights ORDER BY date, id")))
        return ErrorOf(query.lastError());
    std::vector<FlightRow> rows;
    while (query.next()) {
        FlightRow row;
        row.Id = query.value(0).toLongLong();
        row.Date = query.value(1).toString();
        row.Rocket = query.value(2).toString();
        row.Engine = query.value(3).toString();
        row.Place = query.value(4).toString();
        row.Predicted = Optional(query.value(5));
        row.PredictedSpeed = Optional(query.value(6));
        row.Measured = Optional(query.value(7));
        row.Method = MethodFromName(query.value(8).toString()).value_or(MeasureMethod::Other);
        row.Wind = Optional(query.value(9));
        row.LaunchAngle = Optional(query.value(10));
        row.Notes = query.value(11).toString();
        rows.push_back(std::move(row));
    }
    // next() also returns false when a step fails, so the error is checked to tell a failure from
    // the end of the rows.
    if (query.lastError().isValid())
        return ErrorOf(query.lastError());
    return rows;
}

Result<std::vector<FlightRecord>, LogError> FlightLog::OfRocket(const QString &rocket) const
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM flights WHERE rocket = ? ORDER BY date, id").arg(QLatin1String(Columns)));
    // Text makes a null rocket match the empty names stored by BindFields.
    query.addBindValue(Text(rocket));
    if (!query.exec())
        return ErrorOf(query.lastError());
    std::vector<FlightRecord> flights;
    // Curves are not loaded here, so each record's Curve stays empty.
    while (query.next())
        flights.push_back(RecordOf(query));
    return flights;
}

QString DefaultFlightLogPath()
{
    // The log lives in an altivane folder under the platform's shared writable data location; Open
    // creates the folder if it is missing.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/altivane/flights.sqlite");
}

} // namespace altivane
