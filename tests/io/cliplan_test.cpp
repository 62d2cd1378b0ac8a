// altivane-cli plan: the flight plan as one JSON line per file.
#include "fixtures/clirun.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace altivane::testing_cli;
using namespace Qt::StringLiterals;

namespace {

// DataDir comes from the ALTIVANE_TEST_DATA build definition, and every row runs the CLI against
// the reference design file in it.
const QString DataDir = QStringLiteral(ALTIVANE_TEST_DATA);
const QString Reference = DataDir + u"/reference.avn"_s;

} // namespace

// Each slot runs altivane-cli through RunCli and checks the exit code together with either the
// JSON line on standard output or the text on standard error.
class CliPlanTest : public QObject
{
    Q_OBJECT
private slots:
    void referenceDesignGivesTheWholePlan();
    void optionsReachThePlan();
    void refusedFileGivesTheAnalyseLine();
    void badOptionIsAUsageErrorInTheFieldsWords_data();
    void badOptionIsAUsageErrorInTheFieldsWords();
};

// The reference design on C6-5 with the defaults: rod 0.9 m, calm, a round 300 mm canopy with
// Cd 0.75 at ρ 1.225. Peak 366 m (the run's 113.99 + 252.26) at 1.7 + 6.13779 s; rod exit 12.622 m/s
// (derived in the core's test).
void CliPlanTest::referenceDesignGivesTheWholePlan()
{
    // With no options, every setting takes its default. A successful plan prints exactly one line,
    // which Parsed reads as a JSON object.
    const CliRun run = RunCli({u"plan"_s, Reference});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines.size(), 1);
    const QJsonObject plan = Parsed(run.lines.front());
    // The file field must echo the path exactly as it was passed on the command line.
    QCOMPARE(plan[u"file"_s].toString(), Reference);
    QCOMPARE(plan[u"ok"_s].toBool(), true);
    QCOMPARE(plan[u"engine"_s].toString(), u"C6-5"_s);

    const QJsonArray events = plan[u"events"_s].toArray();
    QStringList names;
    for (const auto &event : events)
        names << event.toObject()[u"event"_s].toString();
    // The events must come in this fixed order, which is why index 2 is read below as apogee and
    // index 4 as landing.
    QCOMPARE(names, (QStringList{u"burnout"_s, u"rodExit"_s, u"apogee"_s, u"ejection"_s, u"landing"_s}));
    const QJsonObject apogee = events[2].toObject();
    // The apogee time is burnout at 1.7 s plus the 6.13779 s coast, within 1e-4 s.
    QVERIFY(std::abs(apogee[u"time"_s].toDouble() - (1.7 + 6.13779)) < 1e-4);
    QVERIFY(std::abs(apogee[u"altitude"_s].toDouble() - 366.25) < 0.01);
    QCOMPARE(events[4].toObject()[u"altitude"_s].toDouble(), 0.0);

    const QJsonObject rod = plan[u"rodExit"_s].toObject();
    QCOMPARE(rod[u"length"_s].toDouble(), 0.9);
    // With calm wind the required speed is 10 m/s, so 12.622 ≥ 10 gives the verdict "enough".
    QVERIFY(std::abs(rod[u"speedLowerBound"_s].toDouble() - 12.622) < 1e-3);
    QCOMPARE(rod[u"required"_s].toDouble(), 10.0);
    QCOMPARE(rod[u"verdict"_s].toString(), u"enough"_s);

    const QJsonObject recovery = plan[u"recovery"_s].toObject();
    QCOMPARE(recovery[u"kind"_s].toString(), u"parachute"_s);
    QCOMPARE(recovery[u"cd"_s].toDouble(), 0.75);
    QCOMPARE(recovery[u"targetRate"_s].toDouble(), 4.0);

    QStringList ids;
    for (const auto &check : plan[u"checks"_s].toArray())
        ids << check.toObject()[u"id"_s].toString();
    // Check ids come in a fixed order, so index 2 is the airspace check.
    QCOMPARE(ids, (QStringList{u"licence"_s, u"permit"_s, u"airspace"_s, u"spectators"_s, u"wind"_s, u"angle"_s}));
    QCOMPARE(plan[u"checks"_s].toArray()[2].toObject()[u"verdict"_s].toString(), u"needed"_s); // 366 m > 250 m
}

// A 50 × 1000 mm streamer with Cd 0.2: A = 0.05 m² and v = √(2 × 0.05332 × 9.8 / (1.225 × 0.2 × 0.05))
// = √(1.045072 / 0.01225) = 9.2365 m/s, burnout mass 53.32 g; wind 6 m/s needs 24 m/s off the rod.
void CliPlanTest::optionsReachThePlan()
{
    // Three options are given at once, to show that each reaches its own part of the plan.
    const CliRun run = RunCli({u"plan"_s, Reference, u"--streamer"_s, u"50x1000"_s, u"--wind"_s, u"6"_s,
                               u"--field"_s, u"100"_s});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject plan = Parsed(run.lines.front());
    const QJsonObject recovery = plan[u"recovery"_s].toObject();
    QCOMPARE(recovery[u"kind"_s].toString(), u"streamer"_s);
    QVERIFY(std::abs(recovery[u"area"_s].toDouble() - 0.05) < 1e-12);
    QVERIFY(std::abs(recovery[u"descentRate"_s].toDouble() - 9.2365) < 1e-3);
    // With the streamer, the 9.2365 m/s descent rate must give the verdict "tooFast".
    QCOMPARE(recovery[u"verdict"_s].toString(), u"tooFast"_s);
    // The 12.622 m/s off the rod is below the 24 m/s that a 6 m/s wind needs, so the verdict drops
    // to "maybeShort".
    QCOMPARE(plan[u"rodExit"_s].toObject()[u"verdict"_s].toString(), u"maybeShort"_s);
    const QJsonObject drift = plan[u"drift"_s].toObject();
    QCOMPARE(drift[u"wind"_s].toDouble(), 6.0);
    QCOMPARE(drift[u"field"_s].toDouble(), 100.0);
    // The test ties "fits" to the drift distance: it must be true exactly when the distance is at
    // most 50 m with the 100 m field.
    QCOMPARE(drift[u"fits"_s].toBool(), drift[u"distance"_s].toDouble() <= 50);
}

// Two refused inputs are tried: a copy of the reference design with one value made non-numeric,
// and a path that does not exist.
void CliPlanTest::refusedFileGivesTheAnalyseLine()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"bad.avn"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QFile reference(Reference);
    QVERIFY(reference.open(QIODevice::ReadOnly));
    // Matching the quoted token "24.8" changes only that item's value, leaving the rest of the
    // file byte for byte.
    file.write(reference.readAll().replace("\"24.8\"", "\"abc\""));
    file.close();
    for (const QString &path : {file.fileName(), dir.filePath(u"missing.avn"_s)}) {
        const CliRun plan = RunCli({u"plan"_s, path});
        const CliRun analyse = RunCli({u"analyse"_s, path});
        QCOMPARE(plan.exitCode, 1);
        // For a refused file, plan must exit with 1 and print the very same lines as analyse.
        QCOMPARE(plan.lines, analyse.lines);
        QCOMPARE(Parsed(plan.lines.front())[u"ok"_s].toBool(), false);
    }
}

// Each row gives extra options and a fragment that must appear in standard error.
void CliPlanTest::badOptionIsAUsageErrorInTheFieldsWords_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    QTest::newRow("rod zero") << QStringList{u"--rod"_s, u"0"_s} << u"--rod: 0 より大きい値を入力してください。"_s;
    // The value here is a full-width digit, which must be refused just like non-numeric text.
    QTest::newRow("wind full width") << QStringList{u"--wind"_s, u"３"_s} << u"--wind: 半角の数値で入力してください。"_s;
    QTest::newRow("streamer without x") << QStringList{u"--streamer"_s, u"50"_s} << u"--streamer は幅x長さ"_s;
    // A streamer and a chute given together are refused, even though each is valid on its own.
    QTest::newRow("streamer and chute") << QStringList{u"--streamer"_s, u"50x600"_s, u"--chute"_s, u"300"_s}
                                        << u"一緒に指定できません"_s;
    QTest::newRow("shape") << QStringList{u"--shape"_s, u"square"_s} << u"--shape には"_s;
}

void CliPlanTest::badOptionIsAUsageErrorInTheFieldsWords()
{
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    const CliRun run = RunCli(QStringList{u"plan"_s, Reference} + options);
    // Usage errors exit with 2 and print nothing on standard output. On failure, the captured
    // standard error is shown.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.lines.isEmpty());
    QVERIFY2(QString::fromUtf8(run.errors).contains(message), run.errors.constData());
}

QTEST_GUILESS_MAIN(CliPlanTest)
#include "cliplan_test.moc"
