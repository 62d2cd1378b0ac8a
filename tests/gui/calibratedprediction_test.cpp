// The calibrated prediction beside the uncalibrated figures: the motor guide's second altitude column
// and the flight plan's second curve appear once the flight log holds measured flights of the
// design's rocket, follow the log as it changes, and agree with altivane-cli log calibrate.

#include "app/mainwindow.h"
#include "design/enginecatalogue.h"
#include "fakes.h"
#include "guitest.h"
#include "fixtures/clirun.h"
#include "flightlog/flightlog.h"
#include "tools/calibration.h"
#include "windows/engineguide.h"
#include "windows/flightplanview.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLineEdit>
#include <QLineSeries>
#include <QTableWidget>
#include <QTest>

#include <cmath>

using namespace altivane;
using namespace altivane::testing;

namespace {

const QString Reference = QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn");
constexpr double TrueFactor = 1.3; // the drag the synthetic flights were "measured" with

// Flights of the design on two motors, each measured as the model with drag × TrueFactor says;
// the one on the design's own motor is the latest, so altivane-cli calibrates that design.
std::vector<FlightRecord> MeasuredFlightsOf(const RocketDesign &design, const EngineFigureTexts &ownMotor)
{
    std::vector<FlightRecord> flights;
    const std::pair<EngineFigureTexts, const char *> flown[] = {
        {EngineFigureTextsFor("B6-4").value(), "2026-05-03T10:00"},
        {ownMotor, "2026-05-04T10:00"},
    };
    for (const auto &[motor, date] : flown) {
        FlightRecord flight = NewFlight(design, motor, QString::fromLatin1(date));
        flight.Measured = PredictedPeak(design, motor, TrueFactor);
        flight.Method = MeasureMethod::TwoStations;
        flights.push_back(flight);
    }
    return flights;
}

QTableWidget *GuideTable(Main &window)
{
    window.findChild<QAction *>(QStringLiteral("エンジン選択ガイド"))->trigger();
    return window.findChild<EngineGuide *>()->findChild<QTableWidget *>(QStringLiteral("Table1"));
}

FlightPlanView *Plan(Main &window)
{
    window.findChild<QAction *>(QStringLiteral("飛行計画"))->trigger();
    return window.findChild<FlightPlanView *>();
}

int RowOf(QTableWidget *table, const QString &designation)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, EngineGuide::DesignationColumn)->text() == designation)
            return row;
    }
    return -1;
}

QLineSeries *CalibratedCurve(FlightPlanView *plan)
{
    for (QAbstractSeries *series : plan->findChild<QChartView *>(QStringLiteral("Chart1"))->chart()->series()) {
        if (series->name() == QStringLiteral("高度 (較正後) [m]"))
            return qobject_cast<QLineSeries *>(series);
    }
    return nullptr;
}

} // namespace

class CalibratedPredictionTest : public QObject
{
    Q_OBJECT

private:
    RecordingAssociation m_association;
    ScriptedDialog m_dialog;

private slots:
    void calibratedFiguresFollowTheFlightLog()
    {
        const QString logPath = DefaultFlightLogPath();
        QVERIFY2(logPath.startsWith(qEnvironmentVariable("XDG_DATA_HOME")), qPrintable(logPath)); // never the real home
        Main window(m_association, m_dialog);
        window.show();
        window.OpenDesignFile(Reference);
        const RocketDesign design = window.Design();
        const QString motor = QString::fromStdString(design.EngineType);

        // No flight log yet: nothing extra, and no log is made by looking.
        QTableWidget *table = GuideTable(window);
        QVERIFY(table->isColumnHidden(EngineGuide::CalibratedColumn));
        FlightPlanView *plan = Plan(window);
        QVERIFY(plan->Plan() && !plan->CalibratedPlan());
        QVERIFY(plan->findChild<QLabel *>(QStringLiteral("Calibrated"))->isHidden());
        QVERIFY(!CalibratedCurve(plan)->isVisible());
        QVERIFY(!QFile::exists(logPath));

        // Measured flights of this rocket land in the log while the windows are open; the next
        // change of the design (the mass typed again as it was) shows the calibration.
        {
            auto log = FlightLog::Open(logPath);
            QVERIFY(log);
            QVERIFY(log.value()->AddAll(MeasuredFlightsOf(design, window.EngineFigures())));
            // Another rocket's flight takes no part.
            FlightRecord other = NewFlight(design, window.EngineFigures(), QStringLiteral("2026-05-05T10:00"));
            other.Design[0] = "別の機体";
            other.Measured = 10;
            QVERIFY(log.value()->Add(other));
        }
        auto *mass = window.findChild<QLineEdit *>(QStringLiteral("Text15"));
        const QString typed = mass->text();
        mass->selectAll();
        QTest::keyClicks(mass, typed);
        QCOMPARE(window.Design(), design);

        QTRY_VERIFY(!table->isColumnHidden(EngineGuide::CalibratedColumn)); // once the typing pauses
        QCOMPARE(table->horizontalHeaderItem(EngineGuide::CalibratedColumn)->text(), QStringLiteral("較正後の高度\n[m]"));
        QCOMPARE(table->horizontalHeader()->visualIndex(EngineGuide::CalibratedColumn),
                 table->horizontalHeader()->visualIndex(EngineGuide::AltitudeColumn) + 1);
        const int row = RowOf(table, motor);
        QVERIFY(row >= 0);
        // More drag, a lower peak; the uncalibrated altitude is unchanged.
        const auto plain = RunAnalysis(design, window.EngineFigures());
        QCOMPARE(table->item(row, EngineGuide::AltitudeColumn)->text().toInt(), plain->Result.Altitude);
        const auto calibrated = RunAnalysis(design, window.EngineFigures(), TrueFactor);
        QVERIFY(std::abs(table->item(row, EngineGuide::CalibratedColumn)->text().toInt() - calibrated->Result.Altitude) <= 1);
        QVERIFY(table->item(row, EngineGuide::CalibratedColumn)->text().toInt() < plain->Result.Altitude);
        QVERIFY(SaveShot(window.findChild<EngineGuide *>(), QStringLiteral("engineguide_calibrated")));

        // The flight plan's calibrated peak is the command line's calibratedAltitude, to the bit.
        const testing_cli::CliRun run = testing_cli::RunCli(
            {QStringLiteral("log"), QStringLiteral("calibrate"), QStringLiteral("--db"), logPath, QStringLiteral("--rocket"),
             QString::fromStdString(design.RocketName)});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject calibrate = testing_cli::Parsed(run.lines.value(0));
        QCOMPARE(calibrate.value(QStringLiteral("flights")).toInt(), 2);
        QVERIFY(plan->CalibratedPlan());
        QCOMPARE(plan->CalibratedPlan()->Curve.Top, calibrate.value(QStringLiteral("calibratedAltitude")).toDouble());
        QCOMPARE(plan->Plan()->Curve.Top, double(plain->Details.Flight.BoostHeight) + double(plain->Details.Flight.CoastHeight));
        const QString figure = plan->findChild<QLabel *>(QStringLiteral("Calibrated"))->text();
        QVERIFY2(figure.startsWith(QStringLiteral("較正後の最高点 %1 m").arg(plan->CalibratedPlan()->Curve.Top, 0, 'f', 1)),
                 qPrintable(figure));
        QVERIFY(CalibratedCurve(plan)->isVisible() && CalibratedCurve(plan)->count() > 2);
        QVERIFY(SaveShot(plan, QStringLiteral("flight_plan_calibrated")));

        // Another rocket's design has no calibration: nothing extra again.
        auto *name = window.findChild<QLineEdit *>(QStringLiteral("TextRN"));
        name->setText(name->text() + QStringLiteral("改"));
        QCoreApplication::processEvents();
        QTRY_VERIFY(table->isColumnHidden(EngineGuide::CalibratedColumn));
        QVERIFY(!plan->CalibratedPlan());
    }
};

ALTIVANE_TEST_MAIN(CalibratedPredictionTest)
#include "calibratedprediction_test.moc"
