// The flight log on disk: every change kept whole, an older schema brought up, files that are not
// ours left alone, and nothing committed lost when the writing process is killed.
#include "flightlog/flightlog.h"

#include "fixtures/designs.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace altivane;

namespace {

// Every field is set to a value that differs from the default: optional Measured and Wind are
// filled, the notes hold a quote, a comma, a newline and non-ASCII text, and the curve has four
// points. A round trip that drops or mangles any of these fails the whole-record comparison. The
// place parameter tells flights apart, as Writer does with "place N".
FlightRecord SampleFlight(const QString &place = QStringLiteral("河川敷"))
{
    FlightRecord flight;
    flight.Date = QStringLiteral("2026-05-03T10:30");
    flight.Place = place;
    flight.Design = DesignItems(testing_designs::ReferenceDesign());
    flight.Engine = testing_designs::ReferenceMotor();
    flight.Predicted = 366.25;
    flight.PredictedSpeed = 119.46;
    flight.Measured = 312.5;
    flight.Method = MeasureMethod::Altimeter;
    flight.Wind = 2.5;
    flight.LaunchAngle = 5;
    flight.Notes = QStringLiteral("東風、\"やや強い\"\n二行目");
    flight.Curve = {{0, 0}, {1.7, 120.25}, {6.1, 312.5}, {9, 250}};
    return flight;
}

// Reads the whole file. A file that cannot be opened yields an empty array, so a before/after
// comparison still works on it.
QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The child of the kill test: adds flights one by one, telling each committed id on its own line.
int Writer(const QString &path)
{
    // The exit codes tell the parent where the child stopped: 3 when Open failed, 4 when an Add
    // failed. The loop never ends by itself, because the parent kills the process.
    auto log = FlightLog::Open(path);
    if (!log)
        return 3;
    // "ready" is not a number, so the parent's id parser skips it. It only shows that Open
    // succeeded.
    std::puts("ready");
    std::fflush(stdout);
    for (int i = 0;; ++i) {
        FlightRecord flight = SampleFlight(QStringLiteral("place %1").arg(i));
        flight.Curve.resize(200, AltitudeSample{1, 2}); // a larger write, more pages to be torn
        const auto id = log.value()->Add(flight);
        if (!id)
            return 4;
        // An id is printed only after Add has returned it, so every id the parent reads was
        // committed first. An id that is lost in the buffer at the kill only shrinks the parent's
        // committed set; it never puts a wrong id in it.
        std::printf("%lld\n", static_cast<long long>(id.value()));
        std::fflush(stdout);
    }
}

} // namespace

// QTest runs the private slots in the order they are declared, and feeds each row of the _data
// slot to the slot of the same name.
class FlightLogTest : public QObject
{
    Q_OBJECT
private slots:
    void KeepsEveryItemOfAFlight();
    void RemovedFlightComesBackUnderItsId();
    void SecondInstanceSeesTheSameData();
    void MigratesTheFirstSchema();
    void RefusesFilesNotOursAndLeavesThemAlone_data();
    void RefusesFilesNotOursAndLeavesThemAlone();
    void NothingCommittedIsLostWhenTheWriterIsKilled();
};

void FlightLogTest::KeepsEveryItemOfAFlight()
{
    QTemporaryDir dir;
    // The sub/folder directories do not exist in a fresh temporary directory, so Open can succeed
    // here only if it creates them.
    const QString path = dir.filePath(QStringLiteral("sub/folder/flights.sqlite"));
    auto log = FlightLog::Open(path);
    QVERIFY(log);
    const FlightRecord flight = SampleFlight();
    const auto id = log.value()->Add(flight);
    QVERIFY(id);
    auto found = log.value()->Find(id.value());
    QVERIFY(found);
    FlightRecord expected = flight;
    // The log assigns Id and Uid, so the expected record takes both from the result. Every other
    // field must come back exactly as it was added.
    expected.Id = id.value();
    expected.Uid = found->Uid;
    QVERIFY(!found->Uid.isEmpty());
    QVERIFY(found.value() == expected);

    // Not yet measured, later completed: the update replaces the curve too.
    FlightRecord later = found.value();
    // Measured, Wind and the curve are cleared, not changed. This checks that Update also stores
    // their absence, not only new values.
    later.Measured.reset();
    later.Method = MeasureMethod::None;
    later.Curve.clear();
    later.Wind.reset();
    QVERIFY(log.value()->Update(later));
    QVERIFY(log.value()->Find(id.value()).value() == later);
    // No flight has this id, so Update must report NotFound rather than succeed or insert a row.
    later.Id = 999;
    QCOMPARE(log.value()->Update(later).error().Kind, LogErrorKind::NotFound);

    // Still one flight after the refused update: the NotFound call added nothing.
    const auto all = log.value()->All();
    QVERIFY(all);
    QCOMPARE(all->size(), std::size_t(1));
}

void FlightLogTest::RemovedFlightComesBackUnderItsId()
{
    QTemporaryDir dir;
    auto log = FlightLog::Open(dir.filePath(QStringLiteral("flights.sqlite")));
    QVERIFY(log);
    // The second flight keeps the log non-empty while the first is gone.
    const qint64 first = log.value()->Add(SampleFlight()).value();
    log.value()->Add(SampleFlight(QStringLiteral("second"))).value();
    const auto removed = log.value()->Remove(first);
    QVERIFY(removed);
    // Remove returns the whole removed record, including the four-point curve of SampleFlight.
    // Restore then brings it back under its old id.
    QCOMPARE(removed->Curve.size(), std::size_t(4));
    QCOMPARE(log.value()->Find(first).error().Kind, LogErrorKind::NotFound);
    QVERIFY(log.value()->Restore(removed.value()));
    QVERIFY(log.value()->Find(first).value() == removed.value());
}

void FlightLogTest::SecondInstanceSeesTheSameData()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("flights.sqlite"));
    // Both instances are open on one file at once. Each must see the other's writes, so All
    // returns two flights from either.
    auto one = FlightLog::Open(path);
    auto two = FlightLog::Open(path);
    QVERIFY(one && two);
    QVERIFY(one.value()->Add(SampleFlight()));
    QVERIFY(two.value()->Add(SampleFlight(QStringLiteral("from two"))));
    QCOMPARE(one.value()->All()->size(), std::size_t(2));
    QCOMPARE(two.value()->All()->size(), std::size_t(2));
}

void FlightLogTest::MigratesTheFirstSchema()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("flights.sqlite"));
    QVERIFY(QFile::copy(QStringLiteral(ALTIVANE_TEST_DATA "/flightlog-v1.sqlite"), path));
    // The copy can carry the permissions of the fixture file. Granting owner read and write lets
    // Open migrate the file in place.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto opened = FlightLog::Open(path);
    // The ternary calls error() only when Open failed, so a successful open is never asked for its
    // error.
    QVERIFY2(opened, qPrintable(opened ? QString() : opened.error().Detail));
    // Ownership moves into a unique_ptr so that the log can be closed with reset before the file
    // is opened again.
    std::unique_ptr<FlightLog> log = std::move(opened).value();
    // The v1 fixture holds a flight under id 7. Its fields below must survive the migration
    // unchanged.
    const auto old = log->Find(7);
    QVERIFY(old);
    QCOMPARE(old->Date, QStringLiteral("2025-10-12T09:15"));
    QCOMPARE(old->RocketName(), QString::fromStdString(testing_designs::ReferenceDesign().RocketName));
    QCOMPARE(old->Measured, std::optional<double>(312.5));
    QCOMPARE(old->Method, MeasureMethod::TwoStations);
    QCOMPARE(old->Notes, QStringLiteral("第 1 版の記録"));
    QVERIFY(old->Design == DesignItems(testing_designs::ReferenceDesign()));
    QCOMPARE(old->Engine, testing_designs::ReferenceMotor());
    // What the later schema added works on the old flights.
    FlightRecord withCurve = old.value();
    withCurve.Curve = {{0, 0}, {5, 312.5}};
    QVERIFY(log->Update(withCurve));
    QVERIFY(log->Find(7).value() == withCurve);
    log.reset();
    QVERIFY(FlightLog::Open(path)); // and opens again as it now is
}

void FlightLogTest::RefusesFilesNotOursAndLeavesThemAlone_data()
{
    // Each row names how the file is made (kind) and the error kind Open must give for it
    // (reason).
    QTest::addColumn<QString>("kind");
    QTest::addColumn<LogErrorKind>("reason");
    QTest::newRow("text file") << "text" << LogErrorKind::NotOurs;
    QTest::newRow("another program's database") << "foreign" << LogErrorKind::NotOurs;
    QTest::newRow("our database, damaged") << "damaged" << LogErrorKind::Damaged;
    QTest::newRow("our database from a later version") << "newer" << LogErrorKind::TooNew;
}

void FlightLogTest::RefusesFilesNotOursAndLeavesThemAlone()
{
    QFETCH(QString, kind);
    QFETCH(LogErrorKind, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("flights.sqlite"));
    if (kind == QLatin1String("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Comma-separated text, not an SQLite file.
        file.write("date,place\n2026-05-03,河川敷\n");
    } else if (kind == QLatin1String("foreign")) {
        // A valid SQLite database with an unrelated table. It is made through a named connection
        // of its own.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE contacts (name TEXT)")));
        db.close();
    } else {
        {
            // This block is scoped so the log is closed before its raw bytes are overwritten. The
            // fifty flights give the file real content for the patch to land in.
            auto log = FlightLog::Open(path);
            QVERIFY(log);
            for (int i = 0; i < 50; ++i)
                QVERIFY(log.value()->Add(SampleFlight()));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (kind == QLatin1String("damaged")) {
            file.seek(100); // the schema page, after the header
            file.write(QByteArray(3000, '\x5a'));
        } else {
            file.seek(60); // the header's user_version, big-endian
            file.write(QByteArray("\x00\x00\x00\x63", 4));
        }
    }
    // This runs after the block that held db has ended, so the connection is no longer in use when
    // it is removed. It runs for every row.
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    // The snapshot proves that a refusing Open left the file byte for byte as it was.
    const QByteArray before = Bytes(path);
    const auto log = FlightLog::Open(path);
    QVERIFY(!log);
    QCOMPARE(log.error().Kind, reason);
    QCOMPARE(Bytes(path), before);
}

void FlightLogTest::NothingCommittedIsLostWhenTheWriterIsKilled()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("flights.sqlite"));
    QRandomGenerator random(20); // fixed, so a failure can be repeated
    QSet<qint64> committed;
    // All rounds write to the same file, and committed grows across rounds. Damage from any
    // earlier kill would therefore also fail every later round.
    for (int round = 0; round < 200; ++round) {
        QProcess writer;
        // The test's own executable is started with --writer, which main routes to Writer.
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--writer"), path});
        QVERIFY(writer.waitForStarted());
        // Killed at a random point after its first committed flight, however slowly a loaded
        // machine lets it write: every round kills a writer that has written.
        QByteArray output;
        // Only complete lines are parsed: everything after the last newline is dropped. For
        // example, "ready\n12\n13" yields only 12, because "13" may be an id still being printed.
        // With no newline at all, lastIndexOf gives -1 and left(0) is empty.
        const auto ids = [&output] {
            QList<qint64> found;
            for (const QByteArray &line : output.left(output.lastIndexOf('\n') + 1).split('\n')) {
                bool isId = false;
                const qint64 id = line.toLongLong(&isId);
                if (isId)
                    found << id;
            }
            return found;
        };
        while (ids().isEmpty()) {
            QVERIFY(writer.waitForReadyRead(10000));
            output += writer.readAllStandardOutput();
        }
        // bounded excludes its upper limit, so the wait is 1 to 39 ms.
        QTest::qWait(int(random.bounded(1, 40)));
        writer.kill();
        QVERIFY(writer.waitForFinished(10000));
        // This collects what was printed before the kill, so every id that reached stdout counts
        // as committed.
        output += writer.readAllStandardOutput();
        for (const qint64 id : ids())
            committed.insert(id);
        auto log = FlightLog::Open(path);
        QVERIFY2(log, qPrintable(log ? QString() : log.error().Detail));
        const auto all = log.value()->All();
        QVERIFY(all);
        QSet<qint64> stored;
        for (const FlightRecord &flight : all.value())
            stored.insert(flight.Id);
        // contains(QSet) requires every committed id to be stored. Extra stored ids are allowed: a
        // flight may be committed but killed before its id was printed.
        QVERIFY2(stored.contains(committed), qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

int main(int argc, char *argv[])
{
    // With exactly "--writer <path>" the process is the kill test's child and runs no tests.
    // Otherwise QTest runs the slots with the given arguments.
    if (argc == 3 && QByteArray(argv[1]) == "--writer") {
        QCoreApplication app(argc, argv);
        return Writer(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    FlightLogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "flightlog_test.moc"
