/*
 * Runs the command-line program as a separate process and checks its exit codes, standard output
 * lines and standard error for the analyse, motors, estimate, measure and log commands. Fixtures
 * are design files written into a temporary folder, mostly the reference design with some
 * comma-separated items swapped in by ReferenceWith. Each `_data` slot fills rows that the test
 * slot of the same name fetches. RunCli runs the program and can adjust the QProcess beforehand,
 * and Parsed reads one output line as a JSON object. Many checks compare raw bytes as well as
 * parsed JSON, so member order and number formatting are pinned down too.
 */
#include "analysis/analysis.h"
#include "design/enginecatalogue.h"
#include "io/designfileio.h"
#include "fixtures/clirun.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <charconv>
#include <functional>

#include <cstdio>
#include <cstring>

using namespace altivane;
using namespace Qt::StringLiterals;
using namespace altivane::testing_cli;

namespace {

// Set at build time through the ALTIVANE_TEST_DATA macro; Reference is the design most tests run
// on, and other expected figures (altitude 366, the C6-5 engine) come from it.
const QString DataDir = QStringLiteral(ALTIVANE_TEST_DATA);
const QString Reference = DataDir + u"/reference.avn"_s;

// The reference design file with some of its 41 items replaced (items numbered from 1).
QByteArray ReferenceWith(std::initializer_list<std::pair<int, QByteArray>> changes)
{
    // If the reference cannot be opened the result is an empty array, so any fixture built from it
    // becomes an empty file.
    QFile file(Reference);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Items are counted by splitting on every comma, so `item` must lie in 1..items.size(). Each
    // replacement text is wrapped in double quotes, e.g. {39, "c6-5"} makes the 39th item "c6-5"
    // with its quotes.
    QList<QByteArray> items = file.readAll().trimmed().split(',');
    for (const auto &[item, text] : changes)
        items[item - 1] = '"' + text + '"';
    return items.join(',') + "\r\n";
}

// The number token of a member in the raw line, as written.
QByteArray NumberToken(const QByteArray &line, const QString &key)
{
    // The captured token is an optional minus, a digit, then everything up to the next comma or
    // closing brace, exactly as written. A quoted string value never matches, and an absent key
    // gives an empty array. The key is inserted into the pattern unescaped.
    const QRegularExpression member(u"\"%1\":(-?[0-9][^,}]*)"_s.arg(key));
    return member.match(QString::fromUtf8(line)).captured(1).toUtf8();
}

} // namespace

// Each private slot is one Qt Test case, and a slot ending in `_data` supplies rows to the slot of
// the same name. m_dir holds the fixture files shared across all cases of the run.
class CliTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void referenceDesignGivesThePublishedFigures();
    void detailsReadBackAsTheSameFloats();
    void failuresAreReportedPerFile_data();
    void failuresAreReportedPerFile();
    void filesAreReportedInOrderAndAnyFailureSetsStatusOne();
    void usageErrors_data();
    void usageErrors();
    void helpIsNotAnError();
    void fileNamedInCodePage932IsOpenedByItsBytes();
    void oddFilesCarryWarnings();
    void fileNameBeginningWithDash_data();
    void fileNameBeginningWithDash();
    void failedWriteToStandardOutputIsReported();
    void closedStandardOutputIsReported();
    void toolCalculations_data();
    void toolCalculations();
    void twoStationMeasure_data();
    void twoStationMeasure();
    void flightLogCommands();
    void motorsGivesOneLinePerCatalogueRow();
    void motorsReportsEachRowsFailure_data();
    void motorsReportsEachRowsFailure();
    void motorsRowsEqualAnalyseOnTheSameDesignWithThatMotor_data();
    void motorsRowsEqualAnalyseOnTheSameDesignWithThatMotor();

private:
    QTemporaryDir m_dir;
};

// Qt Test runs this before every other case, and its failure stops the rest, so a missing build
// gives one clear message instead of many process failures.
void CliTest::initTestCase()
{
    QVERIFY2(QFile::exists(CliPath()), qPrintable(u"altivane-cli not found at %1: build it first"_s.arg(CliPath())));
}

void CliTest::referenceDesignGivesThePublishedFigures()
{
    // A successful analyse of one file writes exactly one line and exits 0.
    const CliRun run = RunCli({u"analyse"_s, Reference});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines.size(), 1);
    const QByteArray &line = run.lines.front();

    // The figures of the launch display, each as the display writes it.
    QVERIFY2(line.contains(R"("TotalLength":370,"BodyDiameter":24.8,"AverageMass":59.6,"CgPosition":290,)"
                           R"("CpPosition":311.3,"StabilityRatio":0.9,"DragCoefficient":0.7,"Altitude":366,)"
                           R"("BurnoutSpeed":119.5,)"),
             line.constData());

    const QJsonObject object = Parsed(line);
    QCOMPARE(object[u"file"_s].toString(), Reference);
    QCOMPARE(object[u"ok"_s].toBool(), true);
    // The details member appears only when --details is given.
    QVERIFY(!object.contains(u"details"_s));
    const QJsonObject result = object[u"result"_s].toObject();
    QCOMPARE(result[u"RocketName"_s].toString(), u"基準ロケット"_s);
    QCOMPARE(result[u"DesignerName"_s].toString(), u"Altivane"_s);
    QCOMPARE(result[u"EngineType"_s].toString(), u"C6-5"_s);
    QCOMPARE(result[u"Advice"_s].toString(),
             u"　全長とボディー直径の関係は良好です。重心と圧力中心が理想的な位置にあるので、良好な飛行が期待できます。"_s);
}

void CliTest::detailsReadBackAsTheSameFloats()
{
    const CliRun run = RunCli({u"analyse"_s, u"--details"_s, Reference});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines.size(), 1);
    const QByteArray line = run.lines.front();
    // Keys are looked up only from the details member onward, because names such as Altitude also
    // occur in the result member before it.
    const QByteArray detailsPart = line.mid(line.indexOf("\"details\":"));

    // The same run in this process, with the engine confirmed as the window would.
    const auto design = LoadDesignFile(Reference);
    QVERIFY(design);
    // The six texts are the C6-5 figures that the estimate command reports for that engine (25.8,
    // 12.48, 10, 1.7, 5), so the in-process run sees the same engine as the program.
    const auto expected = RunAnalysis(design->Design, {"25.8", "12.48", "10", "1.7", "5", "C6-5"});
    QVERIFY(expected);
    // Every detail of the analysis's list, in its order, and nothing else; each float reads back
    // bit for bit.
    const QJsonObject details = Parsed(line)[u"details"_s].toObject();
    // Equal size plus the strictly rising positions below means the details hold exactly the
    // analysis's fields, in its order.
    QCOMPARE(details.size(), qsizetype(DetailFields().size()));
    qsizetype at = 0;
    for (const DetailField &field : DetailFields()) {
        const QString key = QString::fromLatin1(field.Name.data(), qsizetype(field.Name.size()));
        // Searching with the leading quote and trailing `":` keeps one key from matching inside a
        // longer name that ends with it.
        const qsizetype keyAt = detailsPart.indexOf('"' + key.toLatin1() + "\":");
        QVERIFY2(keyAt > at, qPrintable(key));
        at = keyAt;
        const DetailValue value = field.Of(expected->Details);
        const float *expectedFloat = std::get_if<float>(&value);
        // Fields holding something other than a float are only checked for position, not for
        // value.
        if (!expectedFloat)
            continue;
        const QByteArray token = NumberToken(detailsPart, key);
        float read = 0;
        const auto parsed = std::from_chars(token.constData(), token.constData() + token.size(), read);
        // from_chars must consume the whole token, so trailing text such as a unit or a second
        // number fails the check.
        QVERIFY2(parsed.ec == std::errc{} && parsed.ptr == token.constData() + token.size(), qPrintable(key));
        // Comparing bit patterns rather than values demands that the printed text parse back to
        // exactly the same float, not just a close one.
        QVERIFY2(std::memcmp(&read, expectedFloat, sizeof read) == 0, qPrintable(u"%1: %2"_s.arg(key, token)));
    }
    // These two are written as plain integers with no decimal point; 366 is also the result's
    // Altitude.
    QCOMPARE(NumberToken(detailsPart, u"ReynoldsNumber"_s), QByteArray("759910"));
    QCOMPARE(NumberToken(detailsPart, u"Altitude"_s), QByteArray("366"));
    QVERIFY(!Parsed(line).isEmpty());
}

void CliTest::failuresAreReportedPerFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("message");
    // An absent item member reads as 0 through toInt, so rows with 0 also accept the member being
    // missing.
    QTest::addColumn<int>("item"); // 0: no field is to blame
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("reason"); // why a file could not be read; empty for a run's failure

    // Fixtures are written into m_dir, and the returned name is the exact path the program is
    // given and must echo back in "file". qFatal aborts the whole test process if a fixture cannot
    // be written.
    const auto fixture = [&](const QString &name, const QByteArray &bytes) {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a fixture");
        return file.fileName();
    };
    QTest::newRow("no-method-ticked") << fixture(u"nomethod.avn"_s, ReferenceWith({{40, "0"}, {41, "0"}})) << u"method"_s
                                      << u"「方法」のチェックボックスのどちらかをチェックして下さい。"_s << 0 << QString() << QString();
    QTest::newRow("engine-not-in-catalogue-leaves-figures-empty")
        << fixture(u"noengine.avn"_s, ReferenceWith({{39, "c6-5"}})) << u"input"_s
        << u"エンジン「c6-5」はエンジンの一覧にありません。"_s << 39 << u"エンジン 種類"_s << QString();
    QTest::newRow("no-engine-named") << fixture(u"emptyengine.avn"_s, ReferenceWith({{39, ""}})) << u"input"_s
                                     << u"エンジンの種類が指定されていません。"_s << 39 << u"エンジン 種類"_s << QString();
    QTest::newRow("letters-in-a-length")
        << fixture(u"letters.avn"_s, ReferenceWith({{5, "3OO"}})) << u"input"_s
        << u"数値を半角英数字で入力して下さい。ボディーチューブ 長さ (Xb) の「3OO」は半角の数値として読めません。"_s << 5
        << u"ボディーチューブ 長さ (Xb)"_s << QString();
    QTest::newRow("zero-body-diameter")
        << fixture(u"zero.avn"_s, ReferenceWith({{6, "0"}})) << u"input"_s
        << u"数値を半角英数字で入力して下さい。ボディーチューブ 直径 (db) が 0 のため計算できません。"_s << 6
        << u"ボディーチューブ 直径 (db)"_s << QString();
    // An input error that names no field: item 0 and an empty field even though the error kind is
    // "input".
    QTest::newRow("thrust-below-weight-blames-no-field")
        << fixture(u"heavy.avn"_s, ReferenceWith({{18, "4000"}})) << u"input"_s
        << u"数値を半角英数字で入力して下さい。エンジンの平均推力がロケットの平均重量に足りないため、上昇できません。"_s << 0
        << QString() << QString();
    const QString missing = m_dir.filePath(u"missing.avn"_s);
    // This path is never created, so the program meets a file that does not exist.
    QTest::newRow("missing-file") << missing << u"file"_s
                                  << u"ファイル「%1」を読み込めませんでした。ファイルが見つかりません。"_s.arg(missing) << 0
                                  << QString() << u"missing"_s;
    // Cutting at the last comma drops the 41st item, leaving 40 and a "malformed" reason.
    QTest::newRow("forty-items") << fixture(u"forty.avn"_s, ReferenceWith({}).left(ReferenceWith({}).lastIndexOf(',')))
                                 << u"file"_s
                                 << u"ファイル「%1」を読み込めませんでした。設計ファイルではないか、途中で切れています（41 個の項目がそろっていません）。"_s
                                        .arg(m_dir.filePath(u"forty.avn"_s))
                                 << 0 << QString() << u"malformed"_s;
    // The temporary folder itself is passed as the file.
    QTest::newRow("folder") << m_dir.path() << u"file"_s
                            << u"ファイル「%1」を読み込めませんでした。ファイルではなくフォルダーです。"_s.arg(m_dir.path()) << 0
                            << QString() << u"folder"_s;
    // Item 35 holds a value the reader refuses, so this is a file error ("malformed"), not an
    // input error.
    QTest::newRow("bad-tip-item") << fixture(u"tip.avn"_s, ReferenceWith({{35, "Yes"}})) << u"file"_s
                                  << u"ファイル「%1」を読み込めませんでした。35 番目の項目（先端の形状 円すい）の値「Yes」は使えません。"_s
                                         .arg(m_dir.filePath(u"tip.avn"_s))
                                  << 0 << QString() << u"malformed"_s;
    // Item 1 gets a byte the reader cannot decode, giving the "encoding" reason.
    QTest::newRow("not-code-page-932") << fixture(u"bytes.avn"_s, ReferenceWith({{1, "\x81"}})) << u"file"_s
                                       << u"ファイル「%1」を読み込めませんでした。1 番目の項目（名称）に、シフトJISとして読めない文字があります。"_s
                                              .arg(m_dir.filePath(u"bytes.avn"_s))
                                       << 0 << QString() << u"encoding"_s;
    // Beyond the 8 MiB read and no design in it.
    QTest::newRow("too-large") << fixture(u"large.avn"_s, QByteArray(9 * 1024 * 1024, ' ')) << u"file"_s
                               << u"ファイル「%1」を読み込めませんでした。ファイルが大きすぎます。設計ファイルとして読むのは最初の 8 MiB までですが、そこまでに 41 個の項目がそろっていません。"_s
                                      .arg(m_dir.filePath(u"large.avn"_s))
                               << 0 << QString() << u"too-large"_s;
}

void CliTest::failuresAreReportedPerFile()
{
    QFETCH(QString, path);
    QFETCH(QString, error);
    QFETCH(QString, message);
    const CliRun run = RunCli({u"analyse"_s, path});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.lines.size(), 1);
    const QJsonObject object = Parsed(run.lines.front());
    QCOMPARE(object[u"file"_s].toString(), path);
    // The default of true makes a missing "ok" member fail this comparison, not pass it.
    QCOMPARE(object[u"ok"_s].toBool(true), false);
    QCOMPARE(object[u"error"_s].toString(), error);
    QCOMPARE(object[u"message"_s].toString(), message);
    QFETCH(int, item);
    QFETCH(QString, field);
    QCOMPARE(object[u"item"_s].toInt(), item);
    QCOMPARE(object[u"field"_s].toString(), field);
    QVERIFY(!object.contains(u"result"_s));
    QFETCH(QString, reason);
    QCOMPARE(object[u"reason"_s].toString(), reason);
    // The reason member must be present exactly when the row expects one, not merely read as
    // empty.
    QCOMPARE(object.contains(u"reason"_s), !reason.isEmpty());
    // Rows without a reason are failures of the calculation itself, so the comparison with motors
    // applies only to files that could not be read.
    if (reason.isEmpty())
        return;
    // motors gives the one line of the same failure.
    const CliRun motors = RunCli({u"motors"_s, path});
    QCOMPARE(motors.exitCode, 1);
    // For an unreadable file, motors must print the very same single line as analyse, rather than
    // one line per catalogue row.
    QCOMPARE(motors.lines, run.lines);
}

void CliTest::filesAreReportedInOrderAndAnyFailureSetsStatusOne()
{
    const QString missing = m_dir.filePath(u"not-there.avn"_s);
    const QString example = DataDir + u"/example.avn"_s;
    // The missing file sits between two good ones, showing that a failure neither stops the later
    // files nor changes their order.
    const CliRun run = RunCli({u"analyse"_s, Reference, missing, example});
    // One failed file is enough for exit code 1, even though two of the three files succeed.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.lines.size(), 3);
    QCOMPARE(Parsed(run.lines[0])[u"file"_s].toString(), Reference);
    QCOMPARE(Parsed(run.lines[1])[u"file"_s].toString(), missing);
    QCOMPARE(Parsed(run.lines[2])[u"file"_s].toString(), example);
    QCOMPARE(Parsed(run.lines[2])[u"ok"_s].toBool(), true);
}

void CliTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList{};
    // The spelling "analyze" is not accepted as a command.
    QTest::newRow("unknown-command") << QStringList{u"analyze"_s, Reference};
    QTest::newRow("no-file") << QStringList{u"analyse"_s, u"--details"_s};
    QTest::newRow("unknown-option") << QStringList{u"analyse"_s, u"--detail"_s, Reference};
    // Options belonging to the estimate and measure tools are refused by analyse.
    QTest::newRow("analyse-with-a-tool-option") << QStringList{u"analyse"_s, u"--mass=50"_s, Reference};
    QTest::newRow("estimate-without-mass") << QStringList{u"estimate"_s, u"--engine=C6-5"_s};
    QTest::newRow("estimate-mass-without-value") << QStringList{u"estimate"_s, u"--mass"_s};
    QTest::newRow("estimate-with-details") << QStringList{u"estimate"_s, u"--mass=50"_s, u"--details"_s};
    QTest::newRow("estimate-with-a-file") << QStringList{u"estimate"_s, u"--mass=50"_s, Reference};
    QTest::newRow("measure-without-angle") << QStringList{u"measure"_s, u"--distance=100"_s, u"--height=1.5"_s};
    // The single-station measure form takes no mass, so an extra option is a usage error rather
    // than being ignored.
    QTest::newRow("measure-with-mass")
        << QStringList{u"measure"_s, u"--distance=100"_s, u"--height=1.5"_s, u"--angle=45"_s, u"--mass=5"_s};
    QTest::newRow("motors-without-file") << QStringList{u"motors"_s};
    // motors takes no --details.
    QTest::newRow("motors-has-no-details") << QStringList{u"motors"_s, u"--details"_s, Reference};
}

void CliTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    const CliRun run = RunCli(arguments);
    // Usage errors exit with 2, print nothing to standard output, and put the usage text on
    // standard error.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.lines.isEmpty());
    QVERIFY2(run.errors.contains("analyse FILE..."), run.errors.constData());
}

void CliTest::helpIsNotAnError()
{
    // --help exits 0 and prints the usage text on standard output, where a usage error prints it
    // on standard error.
    const CliRun run = RunCli({u"--help"_s});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!run.lines.isEmpty());
    QVERIFY(run.lines.front().contains("analyse FILE..."));
}

void CliTest::motorsGivesOneLinePerCatalogueRow()
{
    const CliRun run = RunCli({u"motors"_s, Reference});
    QCOMPARE(run.exitCode, 0);
    // One line per catalogue row: index 6 is A8-5, 9 is B4-6, 15 is C6-5 and 16 is C6-7.
    QCOMPARE(run.lines.size(), 20);
    QCOMPARE(Parsed(run.lines.front())[u"engine"_s].toString(), u"1/2A3-2"_s);
    QCOMPARE(Parsed(run.lines[6])[u"engine"_s].toString(), u"A8-5"_s); // not in the lists, still a row
    QCOMPARE(Parsed(run.lines.back())[u"engine"_s].toString(), u"D12-7"_s);

    // C6-5: apogee 6.13779 s after burnout, 5 − 6.13779 = −1.13779 s, so the charge fires early.
    const QByteArray &c65 = run.lines[15];
    // Member order is pinned: file, engine, ok, then result, with the timing members after the
    // result object.
    QVERIFY2(c65.startsWith(R"({"file":")" + Reference.toUtf8() + R"(","engine":"C6-5","ok":true,"result":{)"),
             c65.constData());
    QVERIFY2(c65.contains(R"("Altitude":366,"BurnoutSpeed":119.5,)"), c65.constData());
    // The margin is the delay minus the apogee time, printed with one decimal: 5 − 6.1 gives
    // "-1.1", and a negative margin gives "early".
    QVERIFY2(c65.endsWith(R"(},"apogeeTime":"6.1","ejectionMargin":"-1.1","ejection":"early"})"), c65.constData());
    QCOMPARE(Parsed(run.lines[16])[u"ejection"_s].toString(), u"ok"_s);   // C6-7: 7 − 6.1 = 0.9
    // With C6-7 a margin of 0.9 counts as "ok", while here 1.1 counts as "late".
    QCOMPARE(Parsed(run.lines[9])[u"ejection"_s].toString(), u"late"_s);  // B4-6: 6 − 4.9 = 1.1
}

void CliTest::motorsReportsEachRowsFailure_data()
{
    QTest::addColumn<QByteArray>("design");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("failingEngine");
    QTest::addColumn<QString>("error");
    // The two rows expect exit 0 when some row flies despite failures and exit 1 when no row does.
    QTest::addColumn<QString>("flyingEngine"); // empty when no motor flies

    // 400 g: A3-4 gives 0.30 kgf against about 0.41 kg, D12-5 1.20 kgf against about 0.43 kg.
    QTest::newRow("too-heavy-for-the-small-motors")
        << ReferenceWith({{18, "400"}}) << 0 << u"A3-4"_s << u"input"_s << u"D12-5"_s;
    // Items 40 and 41 both set to 0 is the method failure of the per-file test, here repeated on
    // every catalogue row.
    QTest::newRow("no-method-fails-every-row")
        << ReferenceWith({{40, "0"}, {41, "0"}}) << 1 << u"C6-5"_s << u"method"_s << QString();
}

void CliTest::motorsReportsEachRowsFailure()
{
    QFETCH(QByteArray, design);
    QFETCH(int, exitCode);
    QFETCH(QString, failingEngine);
    QFETCH(QString, error);
    QFETCH(QString, flyingEngine);

    // The data tag is part of the name so the rows do not overwrite each other's fixture.
    QFile file(m_dir.filePath(u"motors-%1.avn"_s.arg(QString::fromLatin1(QTest::currentDataTag()))));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(design) == design.size());
    file.close();
    const CliRun run = RunCli({u"motors"_s, file.fileName()});
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.lines.size(), 20);
    bool anyFlies = false;
    for (const QByteArray &line : run.lines) {
        const QJsonObject object = Parsed(line);
        // Records whether any row at all succeeded; the final check ties this to whether the row
        // names a flying engine.
        anyFlies = anyFlies || object[u"ok"_s].toBool();
        if (object[u"engine"_s].toString() == failingEngine) {
            QCOMPARE(object[u"ok"_s].toBool(true), false);
            QCOMPARE(object[u"error"_s].toString(), error);
            QVERIFY(!object[u"message"_s].toString().isEmpty());
            // A failed row carries neither the result nor the timing members that successful rows
            // add.
            QVERIFY(!object.contains(u"result"_s) && !object.contains(u"ejection"_s));
        }
        if (object[u"engine"_s].toString() == flyingEngine)
            QVERIFY2(object[u"ok"_s].toBool(), line.constData());
    }
    QCOMPARE(anyFlies, !flyingEngine.isEmpty());
}

void CliTest::motorsRowsEqualAnalyseOnTheSameDesignWithThatMotor_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("reference") << Reference;
    QTest::newRow("example") << DataDir + u"/example.avn"_s;
}

// The guide's figures for a motor are those of analysing the same design file with that
// designation in its engine item (item 39), byte for byte.
void CliTest::motorsRowsEqualAnalyseOnTheSameDesignWithThatMotor()
{
    QFETCH(QString, path);
    const CliRun guide = RunCli({u"motors"_s, path});
    QCOMPARE(guide.lines.size(), 20);

    QFile source(path);
    QVERIFY(source.open(QIODevice::ReadOnly));
    // Items are split the same way as in ReferenceWith, so index 38 is item 39, the engine.
    const QList<QByteArray> items = source.readAll().trimmed().split(',');
    QStringList copies{u"analyse"_s};
    for (const QByteArray &line : guide.lines) {
        const QString engine = Parsed(line)[u"engine"_s].toString();
        QList<QByteArray> changed = items;
        changed[38] = '"' + engine.toLatin1() + '"';
        // Slashes in designations such as 1/2A3-2 are replaced because they would act as folder
        // separators in the file name.
        QFile copy(m_dir.filePath(u"%1-%2.avn"_s.arg(QTest::currentDataTag(), QString(engine).replace(u'/', u'_'))));
        const QByteArray bytes = changed.join(',') + "\r\n";
        QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size());
        copies.append(copy.fileName());
    }
    // All 20 copies go through one analyse run, which reports files in argument order, so analysed
    // line i matches guide line i.
    const CliRun analysed = RunCli(copies);
    QCOMPARE(analysed.lines.size(), 20);

    // Dropping everything before "ok" removes the file path, which differs between the copy and
    // the original, and the guide's engine member.
    const auto afterFile = [](const QByteArray &line) { return line.mid(line.indexOf("\"ok\":")); };
    for (qsizetype i = 0; i < guide.lines.size(); ++i) {
        const QByteArray expected = afterFile(analysed.lines[i]);
        const QByteArray actual = afterFile(guide.lines[i]);
        // chopped(1) removes analyse's final brace so that the guide's line may go on with its
        // timing members.
        QVERIFY2(actual.startsWith(expected.chopped(1)), // analyse's object ends where the guide adds its timing
                 qPrintable(u"%1\n%2"_s.arg(QString::fromUtf8(actual), QString::fromUtf8(expected))));
    }
}

// The two altitude tools: the option values are the texts a user would type into the window.
void CliTest::toolCalculations_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("line");

    // With no engine found, every engine figure is the text "0".
    const QByteArray fresh = R"("engine":{"EngineMass":"0","PropellantMass":"0","TotalImpulse":"0","ThrustDuration":"0","DelayTime":"0"})";
    // As analyse words an input failure: the field by its caption, the message with the reason.
    const auto inputFailure = [](const char *field, const char *reason) {
        // A failure line as built here is left open, so each row appends its own "written" member
        // or a bare closing brace.
        return QByteArray(R"({"ok":false,"error":"input","field":")") + field
            + R"(","message":"数値を半角英数字で入力して下さい。)" + reason + R"(。")";
    };

    QTest::newRow("estimate-C6-5-50g")
        << QStringList{u"estimate"_s, u"--engine"_s, u"C6-5"_s, u"--mass"_s, u"50"_s} << 0
        << QByteArray(R"({"ok":true,"engine":{"EngineMass":"25.8","PropellantMass":"12.48","TotalImpulse":"10",)"
                      R"("ThrustDuration":"1.7","DelayTime":"5"},"result":{"AverageMass":70,"BurnoutSpeed":110,)"
                      R"("CoastTime":6,"Altitude":424}})");
    QTest::newRow("estimate-equals-form-A8-3-30g")
        << QStringList{u"estimate"_s, u"--engine=A8-3"_s, u"--mass=30"_s} << 0
        << QByteArray(R"({"ok":true,"engine":{"EngineMass":"16.2","PropellantMass":"3.12","TotalImpulse":"2.5",)"
                      R"("ThrustDuration":"0.32","DelayTime":"3"},"result":{"AverageMass":45,"BurnoutSpeed":49,)"
                      R"("CoastTime":2,"Altitude":57}})");
    QTest::newRow("estimate-no-engine") << QStringList{u"estimate"_s, u"--mass=100"_s} << 0
        << "{\"ok\":true," + fresh + R"(,"result":{"AverageMass":100,"BurnoutSpeed":0,"CoastTime":0,"Altitude":0}})";
    // Engine lookup is case-sensitive: a lower-case designation counts as no engine, not as an
    // error.
    QTest::newRow("estimate-lower-case-engine-is-no-engine")
        << QStringList{u"estimate"_s, u"--engine=c6-5"_s, u"--mass=100"_s} << 0
        << "{\"ok\":true," + fresh + R"(,"result":{"AverageMass":100,"BurnoutSpeed":0,"CoastTime":0,"Altitude":0}})";
    // A negative mass is accepted and echoed; with no engine, the speed and altitude stay 0.
    QTest::newRow("estimate-negative-mass") << QStringList{u"estimate"_s, u"--mass=-5"_s} << 0
        << "{\"ok\":true," + fresh + R"(,"result":{"AverageMass":-5,"BurnoutSpeed":0,"CoastTime":0,"Altitude":0}})";
    // At zero mass the average mass is reported in "written" before the burnout speed fails, and
    // the exit code is 1.
    QTest::newRow("estimate-zero-mass-writes-it-then-fails") << QStringList{u"estimate"_s, u"--mass=0"_s} << 1
        << inputFailure("本体重量 [g]", "平均質量が 0 のため、燃焼終了速度を計算できません") + R"(,"written":{"AverageMass":0}})";
    const QList<std::pair<QString, const char *>> refused{
        {u""_s, "本体重量 [g] が空欄です"},
        {u"abc"_s, "本体重量 [g] の「abc」は半角の数値として読めません"},
        {u"５０"_s, "本体重量 [g] の「５０」は半角の数値として読めません"},
        {u"50g"_s, "本体重量 [g] の「50g」は半角の数値として読めません"},
        {u"3000000000"_s, "平均質量が大きくなりすぎて計算できません"},
    };
    // Each refused mass gets its own row tag, "empty" standing in for the empty text because a row
    // tag cannot be empty.
    for (const auto &[mass, reason] : refused)
        QTest::addRow("estimate-mass-%s", qPrintable(mass.isEmpty() ? u"empty"_s : mass))
            << QStringList{u"estimate"_s, u"--engine=C6-5"_s, u"--mass="_s + mass} << 1
            << inputFailure("本体重量 [g]", reason) + R"(,"written":{}})";

    // 100 m × tan 45° + 1.5 m eye height = 101.5, printed as a string.
    QTest::newRow("measure-45-degrees")
        << QStringList{u"measure"_s, u"--distance=100"_s, u"--height"_s, u"1.5"_s, u"--angle=45"_s} << 0
        << QByteArray(R"({"ok":true,"result":{"Altitude":"101.5"}})");
    // A right angle is not refused; the tangent of the nearest representable angle makes the huge
    // negative figure, printed in exponent form.
    QTest::newRow("measure-90-degrees")
        << QStringList{u"measure"_s, u"--distance=100"_s, u"--height=1.5"_s, u"--angle=90"_s} << 0
        << QByteArray(R"({"ok":true,"result":{"Altitude":"-2.287733E+09"}})");
    QTest::newRow("measure-empty-angle")
        << QStringList{u"measure"_s, u"--distance=100"_s, u"--height=1.5"_s, u"--angle="_s} << 1
        << inputFailure("角度 (∠A) [度]", "角度 (∠A) [度] が空欄です") + "}";
    QTest::newRow("measure-letters")
        << QStringList{u"measure"_s, u"--distance=abc"_s, u"--height=1.5"_s, u"--angle=45"_s} << 1
        << inputFailure("距離 (L) [m]", "距離 (L) [m] の「abc」は半角の数値として読めません") + "}";
}

void CliTest::toolCalculations()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, line);
    const CliRun run = RunCli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.lines.size(), 1);
    // Exact byte comparison of the whole line, then a parse to show that it is also valid JSON.
    QCOMPARE(run.lines.front(), line);
    QVERIFY(!Parsed(run.lines.front()).isEmpty());
}

// The shell hands over the name's bytes as they are (a QProcess argument would go through UTF-8).
void CliTest::fileNamedInCodePage932IsOpenedByItsBytes()
{
    QTemporaryDir dir;
    // The name's bytes are put together by hand so that no conversion through UTF-8 happens on the
    // way to the file system.
    const QByteArray name = QFile::encodeName(dir.path()) + "/\x90\xdd\x8c\x76.avn"; // 設計.avn
    QVERIFY(QFile::copy(Reference, QFile::decodeName(QFile::encodeName(dir.path())) + u"/copy.avn"_s));
    // The C rename takes the raw byte name; renaming through QFile would re-encode it.
    QVERIFY(::rename(QFile::encodeName(dir.filePath(u"copy.avn"_s)).constData(), name.constData()) == 0);

    // Every line of both file commands names the file the same way: readable, and by its bytes.
    for (const QString &command : {u"analyse"_s, u"motors"_s}) {
        QProcess shell;
        // In the script, $0 is the program, $1 the folder and $2 the command; the shell glob
        // passes the one file's bytes untouched.
        shell.start(u"/bin/sh"_s, {u"-c"_s, u"exec \"$0\" \"$2\" \"$1\"/*.avn"_s, CliPath(), dir.path(), command});
        QVERIFY(shell.waitForFinished(30000));
        QCOMPARE(shell.exitCode(), 0);
        const QList<QByteArray> lines = shell.readAllStandardOutput().trimmed().split('\n');
        // motors writes one line per catalogue row, each naming the file.
        QCOMPARE(lines.size(), command == u"analyse"_s ? 1 : qsizetype(EngineCatalogue::Rows().size()));
        for (const QByteArray &line : lines) {
            const QJsonObject object = Parsed(line);
            QCOMPARE(object[u"ok"_s].toBool(), true);
            QCOMPARE(object[u"file"_s].toString(), dir.path() + u"/設計.avn"_s);
            // "fileBytes" holds the hex of the full path as bytes, so the exact file can be found
            // again even though "file" is the decoded, readable name.
            QCOMPARE(object[u"fileBytes"_s].toString().toLatin1(), name.toHex());
        }
        if (command == u"analyse"_s)
            QCOMPARE(Parsed(lines.front())[u"result"_s].toObject()[u"Altitude"_s].toInt(), 366);
    }

    // A UTF-8 name needs no bytes.
    const CliRun plain = RunCli({u"analyse"_s, Reference});
    QVERIFY(!Parsed(plain.lines.front()).contains(u"fileBytes"_s));
}

void CliTest::oddFilesCarryWarnings()
{
    const QString path = m_dir.filePath(u"quoted.avn"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The name item becomes `"6" rocket"`, with a quote inside the quoted item.
    file.write(ReferenceWith({{1, "6\" rocket"}}));
    file.close();
    const CliRun run = RunCli({u"analyse"_s, path});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject object = Parsed(run.lines.front());
    // Reading stops at the inner quote, so only "6" is kept; the run still succeeds and adds a
    // warning.
    QCOMPARE(object[u"result"_s].toObject()[u"RocketName"_s].toString(), u"6"_s);
    QCOMPARE(object[u"warnings"_s].toArray().toVariantList(),
             QVariantList{u"1 番目の項目（名称）は、途中の「\"」から後ろの文字が読み込まれていません。"_s});
    // A plain file has no warnings member at all: successful lines stay as they were.
    QVERIFY(!Parsed(RunCli({u"analyse"_s, Reference}).lines.front()).contains(u"warnings"_s));
}

void CliTest::fileNameBeginningWithDash_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("files"); // the "file" of each line
    // A name that begins with a dash and exists in the working directory is taken as a file, not
    // as an option.
    QTest::newRow("existing-file") << QStringList{u"analyse"_s, u"-design.avn"_s} << 0 << QStringList{u"-design.avn"_s};
    QTest::newRow("after-options-end") << QStringList{u"analyse"_s, u"--"_s, u"-design.avn"_s} << 0
                                       << QStringList{u"-design.avn"_s};
    // --details after the files is still an option, so only two files are reported.
    QTest::newRow("among-others-in-order")
        << QStringList{u"analyse"_s, Reference, u"-design.avn"_s, u"--details"_s} << 0
        << QStringList{Reference, u"-design.avn"_s};
    QTest::newRow("motors-too") << QStringList{u"motors"_s, u"-design.avn"_s} << 0
                                << QStringList(qsizetype(EngineCatalogue::Rows().size()), u"-design.avn"_s);
    // Not a file: still a mistyped option.
    QTest::newRow("missing-file-is-an-option") << QStringList{u"analyse"_s, u"-missing.avn"_s} << 2 << QStringList();
}

void CliTest::fileNameBeginningWithDash()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    QVERIFY(QFile::copy(Reference, dir.filePath(u"-design.avn"_s)));
    // The working directory is the temporary folder, so the relative "-design.avn" resolves to the
    // copy made just above.
    const CliRun run = RunCli(arguments, [&dir](QProcess &process) { process.setWorkingDirectory(dir.path()); });
    QCOMPARE(run.exitCode, exitCode);
    QStringList reported;
    for (const QByteArray &line : run.lines) {
        reported << Parsed(line)[u"file"_s].toString();
        QCOMPARE(Parsed(line)[u"ok"_s].toBool(), true);
    }
    QCOMPARE(reported, files);
}

void CliTest::failedWriteToStandardOutputIsReported()
{
    // Writing to /dev/full always fails for lack of space; systems without it skip the case.
    if (!QFile::exists(u"/dev/full"_s))
        QSKIP("no /dev/full to write to");
    const CliRun run = RunCli({u"analyse"_s, Reference}, [](QProcess &process) {
        process.setStandardOutputFile(u"/dev/full"_s);
    });
    // A failed write to standard output turns an otherwise successful run into exit code 1, with
    // the reason on standard error.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains("標準出力に書き込めません。ディスクの空き容量が足りません。"), run.errors.constData());
}

// Closed, standard output is no "Invalid argument": the program says what is wrong and writes nothing elsewhere.
void CliTest::closedStandardOutputIsReported()
{
    QTemporaryDir dir;
    QProcess shell;
    // Any file the program created in its working directory would show up in the emptiness check
    // below.
    shell.setWorkingDirectory(dir.path());
    // `>&-` closes descriptor 1 for the program that exec starts, so it begins with standard
    // output closed.
    shell.start(u"/bin/sh"_s, {u"-c"_s, u"exec \"$0\" analyse \"$1\" >&-"_s, CliPath(), Reference});
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.exitCode(), 1);
    const QByteArray errors = shell.readAllStandardError();
    QVERIFY2(errors.contains("標準出力が閉じられているため、結果を出力できません。"), errors.constData());
    QVERIFY(QDir(dir.path()).isEmpty());
}

// Builds main with a non-GUI application object; slots defined after this macro still run, since
// the class declares them all.
QTEST_GUILESS_MAIN(CliTest)
void CliTest::twoStationMeasure_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("expected"); // a part of the line

    // 30° + 60° on a 100 m baseline: a right angle at the rocket, d1 = 86.6, d2 = 50, both heights
    // 50 m (tan 30°, tan 45°), plus 1.5 m eyes.
    QTest::newRow("asymmetric") << QStringList{u"--azimuth1=30"_s, u"--elevation1=30"_s, u"--azimuth2=60"_s,
                                               u"--elevation2=45"_s, u"--height=1.5"_s}
                                << 0 << QByteArray(R"("Closed":true}})");
    QTest::newRow("ninety-degrees") << QStringList{u"--azimuth1=30"_s, u"--elevation1=90"_s, u"--azimuth2=60"_s,
                                                   u"--elevation2=45"_s}
                                    << 1 << QByteArray(R"({"ok":false,"error":"input","field":"elevation1","message":"仰角 1 は 0 度以上 90 度未満で入力して下さい。"})");
    // With azimuths 100 and 90 the sight lines do not meet, and the second station's azimuth is
    // blamed.
    QTest::newRow("sight-lines-apart") << QStringList{u"--azimuth1=100"_s, u"--elevation1=30"_s, u"--azimuth2=90"_s,
                                                      u"--elevation2=45"_s}
                                       << 1 << QByteArray(R"("field":"azimuth2")");
    QTest::newRow("missing-reading") << QStringList{u"--azimuth1=30"_s, u"--elevation1=30"_s, u"--azimuth2=60"_s}
                                     << 2 << QByteArray();
    // --angle belongs to the single-station form, so mixing the two forms is a usage error.
    QTest::newRow("mixed-forms") << QStringList{u"--azimuth1=30"_s, u"--elevation1=30"_s, u"--azimuth2=60"_s,
                                                u"--elevation2=45"_s, u"--angle=3"_s}
                                 << 2 << QByteArray();
}

void CliTest::twoStationMeasure()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, expected);
    // Every row shares the 100 m baseline, placed before the row's own options.
    const CliRun run = RunCli(QStringList{u"measure"_s, u"--baseline"_s, u"100"_s} + arguments);
    QCOMPARE(run.exitCode, exitCode);
    // Usage errors are only checked for exit code 2; their output is not inspected.
    if (exitCode == 2)
        return;
    QCOMPARE(run.lines.size(), 1);
    QVERIFY2(run.lines[0].contains(expected), run.lines[0].constData());
    if (exitCode == 0) {
        const QJsonObject result = Parsed(run.lines[0])[u"result"_s].toObject();
        QVERIFY(qAbs(result[u"Altitude"_s].toDouble() - 51.5) < 1e-9);
        QVERIFY(qAbs(result[u"Altitude1"_s].toDouble() - 51.5) < 1e-9);
        QVERIFY(result[u"Closure"_s].toDouble() < 1e-12);
    }
}

// add, list, calibrate, export and import on one log; the default log is in XDG_DATA_HOME.
void CliTest::flightLogCommands()
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"log/flights.sqlite"_s);
    // Every call appends --db last, so all steps share one database file in the temporary folder.
    const auto log = [&](QStringList arguments) { return RunCli(QStringList{u"log"_s} + arguments + QStringList{u"--db"_s, db}); };

    CliRun run = log({u"add"_s, Reference, u"--altitude=250"_s, u"--date=2026-05-03T10:30"_s, u"--place=河川敷"_s});
    QCOMPARE(run.exitCode, 0);
    QJsonObject added = Parsed(run.lines.value(0));
    QCOMPARE(added[u"id"_s].toInt(), 1);
    QCOMPARE(added[u"rocket"_s].toString(), u"基準ロケット"_s);
    QCOMPARE(added[u"engine"_s].toString(), u"C6-5"_s);
    QCOMPARE(added[u"measured"_s].toDouble(), 250.0);
    // The predicted altitude is stored unrounded; rounding it gives the 366 of the launch display.
    QCOMPARE(qRound(added[u"predicted"_s].toDouble()), 366); // the launch display's altitude, unrounded
    // A flight may be added with no measured altitude; it is stored with a null "measured".
    QCOMPARE(log({u"add"_s, Reference, u"--date=2026-05-04"_s}).exitCode, 0); // altitude not known yet

    // Each bad option is tried in its own add and must fail as an input error with exit 1.
    for (const QString &bad : {u"--altitude=abc"_s, u"--altitude=-5"_s, u"--wind=x"_s, u"--date=yesterday"_s}) {
        run = log({u"add"_s, Reference, bad});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(Parsed(run.lines.value(0))[u"error"_s].toString(), u"input"_s);
    }

    run = log({u"list"_s});
    // Only the two accepted adds are listed, so none of the refused adds left a row.
    QCOMPARE(run.lines.size(), 2); // nothing of the refused adds was kept
    QCOMPARE(Parsed(run.lines[1])[u"measured"_s].type(), QJsonValue::Null);

    run = log({u"calibrate"_s, u"--rocket=基準ロケット"_s});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject calibration = Parsed(run.lines.value(0));
    // Only the one flight with a measured altitude counts towards calibration.
    QCOMPARE(calibration[u"flights"_s].toInt(), 1);
    // Measured 250 m below the predicted ~366 m gives a factor above 1, and with a single flight
    // the spread is null.
    QVERIFY(calibration[u"k"_s].toDouble() > 1); // measured below the prediction: more drag
    QCOMPARE(calibration[u"spread"_s].type(), QJsonValue::Null);
    // The calibrated prediction reproduces the one measured altitude to within 0.01 m.
    QVERIFY(qAbs(calibration[u"calibratedAltitude"_s].toDouble() - 250) < 0.01);
    QCOMPARE(log({u"calibrate"_s, u"--rocket=unknown"_s}).exitCode, 1);

    const QString exported = dir.filePath(u"flights.json"_s);
    QCOMPARE(log({u"export"_s, u"--json"_s, u"--output"_s, exported}).exitCode, 0);
    const QString other = dir.filePath(u"other.sqlite"_s);
    run = RunCli({u"log"_s, u"import"_s, exported, u"--db"_s, other});
    // Both flights, including the one with no altitude, come back through the JSON export.
    QCOMPARE(Parsed(run.lines.value(0))[u"imported"_s].toInt(), 2);

    QFile broken(dir.filePath(u"broken.csv"_s));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The CSV export is captured from standard output, and the second flight's date is replaced
    // with text that cannot be read as a date.
    broken.write(log({u"export"_s, u"--csv"_s}).lines.join('\n').replace("2026-05-04", "4 May"));
    broken.close();
    run = RunCli({u"log"_s, u"import"_s, broken.fileName(), u"--db"_s, other});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(Parsed(run.lines.value(0))[u"line"_s].toInt(), 3);

    // Without --db the log lives in the user's data folder.
    run = RunCli({u"log"_s, u"add"_s, Reference}, [&](QProcess &process) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Pointing XDG_DATA_HOME at the temporary folder keeps the default log away from the
        // user's real data, and the check below finds it in a subfolder there.
        environment.insert(u"XDG_DATA_HOME"_s, dir.filePath(u"data"_s));
        process.setProcessEnvironment(environment);
    });
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFile::exists(dir.filePath(u"data/altivane/flights.sqlite"_s)));
}

#include "cli_test.moc"
