// Export and import of flights, and reading an altimeter's file.
#include "flightlog/altimeterfile.h"
#include "flightlog/flightexchange.h"
#include "design/units.h"
#include "io/codepage932.h"

#include "fixtures/designs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace altivane;

namespace {

// The full flight fills every optional value, and its place and notes hold commas, quotes and a
// CRLF to exercise CSV quoting. The bare flight copies it, then empties the optional values and
// sets the method to None, so empty cells must read back as empty.
std::vector<FlightRecord> SampleFlights()
{
    FlightRecord full;
    full.Uid = QStringLiteral("3f0c9a4e-0000-4000-8000-000000000001");
    full.Date = QStringLiteral("2026-05-03T10:30");
    full.Place = QStringLiteral("河川敷, 第 2 発射台");
    full.Design = DesignItems(testing_designs::ReferenceDesign());
    full.Engine = testing_designs::ReferenceMotor();
    full.Predicted = 366.24852752685547;
    full.PredictedSpeed = 119.45673370361328;
    // One third of 900 as a double has a long binary fraction, so any lossy number text would fail
    // the round trip.
    full.Measured = 1.0 / 3 * 900;
    full.Method = MeasureMethod::TwoStations;
    full.Wind = 2.5;
    full.LaunchAngle = 5;
    full.Notes = QStringLiteral("東風、\"やや強い\"\r\n二行目");
    FlightRecord bare = full;
    bare.Uid = QStringLiteral("3f0c9a4e-0000-4000-8000-000000000002");
    bare.Date = QStringLiteral("2026-05-04");
    bare.Place.clear();
    bare.Notes.clear();
    bare.Measured.reset();
    bare.Wind.reset();
    bare.LaunchAngle.reset();
    bare.Method = MeasureMethod::None;
    return {full, bare};
}

// Compared without ids (a file carries none) and, for CSV, without curves.
void CompareFlights(std::vector<FlightRecord> read, std::vector<FlightRecord> written, bool curves)
{
    QCOMPARE(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        // Both vectors are taken by value, so zeroing the ids and clearing curves here leaves the
        // caller's flights untouched.
        written[i].Id = read[i].Id = 0;
        if (!curves)
            written[i].Curve.clear();
        QVERIFY2(read[i] == written[i], qPrintable(QStringLiteral("flight %1").arg(i + 1)));
    }
}

} // namespace

class FlightExchangeTest : public QObject
{
    Q_OBJECT
private slots:
    void CsvAndJsonGiveBackEveryFlight();
    void RefusesABadFileWholeNamingTheLine_data();
    void RefusesABadFileWholeNamingTheLine();
    void AltimeterFileInCodePage932();
    void FailedExportSaysWhyAndKeepsTheOldFile_data();
    void FailedExportSaysWhyAndKeepsTheOldFile();
};

void FlightExchangeTest::CsvAndJsonGiveBackEveryFlight()
{
    std::vector<FlightRecord> flights = SampleFlights();
    // Only the first flight gets a curve. CSV does not carry it, so that comparison clears curves,
    // while JSON must return it.
    flights[0].Curve = {{0, 0}, {0.1, 1.5}, {6.1, 300}};

    const QByteArray csv = FlightsCsv(flights);
    QVERIFY(csv.startsWith("\xEF\xBB\xBF" "uid,date,"));
    QVERIFY(csv.contains("\r\n"));
    const auto fromCsv = ReadFlights(csv);
    QVERIFY2(fromCsv, qPrintable(fromCsv ? QString() : ImportFaultText(fromCsv.error())));
    CompareFlights(fromCsv.value(), flights, false);

    const auto fromJson = ReadFlights(FlightsJson(flights));
    QVERIFY2(fromJson, qPrintable(fromJson ? QString() : ImportFaultText(fromJson.error())));
    CompareFlights(fromJson.value(), flights, true);
}

void FlightExchangeTest::RefusesABadFileWholeNamingTheLine_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    const QByteArray csv = FlightsCsv(SampleFlights());
    const QList<QByteArray> lines = csv.split('\n'); // header, flight 1 (two lines: its notes hold a line end), flight 2
    QByteArray badDate = csv;
    badDate.replace("2026-05-04", "04/05/2026");
    QTest::newRow("csv date") << badDate << 4 << QStringLiteral("4 行目: 日時が ISO-8601 の形（例 2026-05-03T10:30）ではありません。");
    QByteArray badNumber = csv;
    badNumber.replace(",366.24852752685547,", ",３６６,");
    QTest::newRow("csv number") << badNumber << 2 << QStringLiteral("2 行目: 予測高度 が数値ではないか、範囲外です。");
    QByteArray badAngle = csv;
    badAngle.replace(",2.5,5,", ",2.5,90,");
    QTest::newRow("csv out of range") << badAngle << 2 << QStringLiteral("2 行目: 発射角 が数値ではないか、範囲外です。");
    QTest::newRow("csv cells") << (csv + "a,b\r\n") << 5 << QStringLiteral("5 行目: 列の数が見出しと合いません。");
    QTest::newRow("csv quote") << (csv + "\"open") << 5 << QStringLiteral("5 行目: 引用符 \" が閉じていません。");
    QByteArray badItem = csv;
    badItem.replace(",False,True,False,", ",False,maybe,False,");
    QTest::newRow("csv design item") << badItem << 2 << QStringLiteral("2 行目: 設計の項目 36 が読めません。");
    QByteArray noColumn = csv;
    noColumn.replace(",measured,", ",measure,");
    // Renaming a required column makes the header line itself the fault.
    QTest::newRow("csv header") << noColumn << 1 << QStringLiteral("1 行目: 見出しに列 measured がありません。");

    const QByteArray json = FlightsJson(SampleFlights());
    QByteArray jsonNumber = json;
    // The expected lines, 2 for the first flight and 3 for the second, rest on FlightsJson writing
    // one flight per line after an opening line.
    jsonNumber.replace("\"predicted\":366.24852752685547", "\"predicted\":-1");
    QTest::newRow("json number") << jsonNumber << 2 << QStringLiteral("2 行目: 予測高度 が数値ではないか、範囲外です。");
    QByteArray jsonSyntax = json;
    jsonSyntax.replace("\"date\":\"2026-05-04\"", "\"date\":2026-05-04");
    // An unquoted date is not a JSON value, so this is a syntax fault rather than a bad date.
    QTest::newRow("json syntax") << jsonSyntax << 3 << QStringLiteral("3 行目: JSON として読めません。");
    QTest::newRow("neither") << QByteArray("hello\n") << 1 << QStringLiteral("1 行目: 飛行記録の CSV でも JSON でもありません。");
    QTest::newRow("not utf-8") << QByteArray("uid,\x82\xa0\n") << 0 << QStringLiteral("UTF-8 で書かれていません。");
}

void FlightExchangeTest::RefusesABadFileWholeNamingTheLine()
{
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(QString, message);
    const auto read = ReadFlights(file);
    QVERIFY(!read);
    // The line field is checked alongside the text, so the number in the message and the field
    // must agree.
    QCOMPARE(read.error().Line, line);
    QCOMPARE(ImportFaultText(read.error()), message);
}

void FlightExchangeTest::AltimeterFileInCodePage932()
{
    QTemporaryDir dir;
    // A non-ASCII file name checks that the path is opened as given.
    const QString path = dir.filePath(QStringLiteral("高度計.csv"));
    const std::string utf8 = "記録開始 2026/05/03\n時刻[s],高度[ft]\n0,0\n1,328\n2,300\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(ToCodePage932(utf8).value()));
    file.close();
    const auto track = ReadAltimeterFile(path, {1, 2, AltitudeUnit::Feet, CsvSeparator::Auto});
    QVERIFY2(track, qPrintable(track ? QString() : track.error()));
    // Two header lines: the title line and the column heading.
    QCOMPARE(track->HeaderLines, 2);
    // The 328 ft peak must come back converted to metres.
    QCOMPARE(track->Peak, 328 * MetresPerFoot);

    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
    // The appended row is the file's sixth line: two header lines, three data rows, then this one.
    file.write("3,x\n");
    file.close();
    const auto refused = ReadAltimeterFile(path, {1, 2, AltitudeUnit::Feet, CsvSeparator::Auto});
    QVERIFY(!refused);
    // Only the end of the message is checked, because the text before the line number is not fixed
    // by this test.
    QVERIFY(refused.error().endsWith(QStringLiteral("6 行目: 時刻か高度が数値ではありません。")));
}

// An export that cannot be written names the file and the reason, and an existing file keeps every
// byte it had (a read-only file is refused even to root, so the case holds whoever runs the test).
void FlightExchangeTest::FailedExportSaysWhyAndKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only file") << QStringLiteral("flights.csv")
                                    << QStringLiteral("このファイルに書き込む権限がありません（読み取り専用か、ほかのユーザーのファイルです）。");
    QTest::newRow("folder of that name") << QStringLiteral("folder.csv") << QStringLiteral("同じ名前のフォルダーがあります。");
    QTest::newRow("missing folder") << QStringLiteral("missing/flights.csv") << QString();
}

void FlightExchangeTest::FailedExportSaysWhyAndKeepsTheOldFile()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("flights.csv"));
    QFile old(kept);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("older export\n");
    old.close();
    // No write bits are left, so the first case must fail to write, and the later check reads this
    // file back unchanged.
    QVERIFY(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // A directory named folder.csv makes the second case fail.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.csv")));

    const QString path = dir.filePath(name);
    const auto failure = WriteExportFile(path, FlightsCsv(SampleFlights()));
    QVERIFY(failure);
    QVERIFY2(failure->startsWith(QStringLiteral("ファイル「%1」に書き込めません。").arg(path)), qPrintable(*failure));
    // The message must be longer than the prefix, so every failure gives some reason, even where
    // no exact reason is expected.
    QVERIFY2(failure->size() > QStringLiteral("ファイル「%1」に書き込めません。").arg(path).size(), qPrintable(*failure));
    if (!reason.isEmpty())
        QVERIFY2(failure->endsWith(reason), qPrintable(*failure));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("older export\n"));
    // Listing files, hidden ones included, catches a leftover temporary file of any name;
    // directories are excluded, so folder.csv does not appear.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("flights.csv")}); // no temporary left
}

// Runs the slots with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(FlightExchangeTest)
#include "flightexchange_test.moc"
