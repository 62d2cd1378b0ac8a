// The flight log window over a log in a temporary folder.
#include "design/enginecatalogue.h"
#include "guitest.h"

#include "fixtures/designs.h"
#include "flightlog/flightlog.h"
#include "windows/flighteditor.h"
#include "windows/flightlogwindow.h"
#include "windows/measurement.h"

#include <QSignalSpy>

#include <QChart>
#include <QChartView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

using namespace altivane;
using namespace altivane::testing;

namespace {

FlightRecord Flight(const char *motor, const QString &date, std::optional<double> measured, const QString &place)
{
    FlightRecord flight = NewFlight(testing_designs::ReferenceDesign(), EngineFigureTextsFor(motor).value(), date);
    flight.Measured = measured;
    flight.Method = measured ? MeasureMethod::TwoStations : MeasureMethod::None;
    flight.Place = place;
    return flight;
}

FlightLogWindow::CurrentDesign Reference()
{
    return [] { return std::pair(testing_designs::ReferenceDesign(), testing_designs::ReferenceMotor()); };
}

// Fills the editor that the next action opens and presses OK (or leaves it for a refusal).
void FillNextEditor(const QString &measured, bool *refused)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, measured, refused] {
        auto *editor = qobject_cast<FlightEditor *>(QApplication::activeModalWidget());
        if (!editor)
            return;
        poll->stop();
        poll->deleteLater();
        Control<QLineEdit>(editor, QStringLiteral("Place"))->setText(QStringLiteral("河川敷"));
        Control<QLineEdit>(editor, QStringLiteral("Measured"))->setText(QStringLiteral("abc"));
        SaveShot(editor, QStringLiteral("flightlog_editor"));
        // The bad altitude is named; the editor stays open with nothing taken.
        static SeenMessage seen;
        AnswerNextMessageBox(QMessageBox::Ok, &seen);
        editor->accept();
        *refused = seen.shown && seen.text == QStringLiteral("実測高度 が数値ではないか、範囲外です。") && editor->isVisible();
        Control<QLineEdit>(editor, QStringLiteral("Measured"))->setText(measured);
        editor->accept();
    });
    poll->start(10);
}

} // namespace

class FlightLogWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void ShowsSortsAndFiltersTheFlights();
    void DeleteCanBeUndone();
    void NewFlightIsRecordedThroughTheEditor();
    void RefusedLogDisablesEverything();
    void MeasurementOffersTheAltitudeShown();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void FlightLogWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("flights.sqlite"));
    auto log = FlightLog::Open(m_path);
    QVERIFY(log);
    QVERIFY(log.value()->AddAll({Flight("C6-5", QStringLiteral("2026-05-03T10:30"), 300, QStringLiteral("河川敷")),
                                 Flight("B6-4", QStringLiteral("2026-05-04T09:00"), 140, QStringLiteral("学校")),
                                 Flight("A8-3", QStringLiteral("2026-05-05T11:00"), std::nullopt, QStringLiteral("河川敷"))}));
}

void FlightLogWindowTest::ShowsSortsAndFiltersTheFlights()
{
    FlightLogWindow window(m_path, Reference());
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("AVN-「飛行記録」"));
    auto *table = Control<QTableView>(&window, QStringLiteral("Table"));
    QCOMPARE(table->model()->rowCount(), 3);
    // Newest first to begin with.
    QCOMPARE(table->model()->index(0, FlightLogWindow::DateColumn).data().toString(), QStringLiteral("2026-05-05T11:00"));

    // Sorted by the measured altitude as numbers, the unmeasured flight last.
    table->sortByColumn(FlightLogWindow::MeasuredColumn, Qt::AscendingOrder);
    QCOMPARE(table->model()->index(0, FlightLogWindow::MeasuredColumn).data().toString(), QStringLiteral("140.0"));
    QCOMPARE(table->model()->index(1, FlightLogWindow::MeasuredColumn).data().toString(), QStringLiteral("300.0"));
    QCOMPARE(table->model()->index(2, FlightLogWindow::MeasuredColumn).data().toString(), QString());

    table->selectRow(1);
    const QString sentence = Control<QLabel>(&window, QStringLiteral("Calibration"))->text();
    QVERIFY2(sentence.startsWith(QStringLiteral("この機体の予測は平均で ")) && sentence.contains(QStringLiteral("2 回の飛行から")),
             qPrintable(sentence));
    QCOMPARE(Control<QChartView>(&window, QStringLiteral("Chart"))->chart()->series().size(), 3); // y = x, flights, chosen
    QVERIFY(SaveShot(&window, QStringLiteral("flightlog")));

    Control<QLineEdit>(&window, QStringLiteral("Filter"))->setText(QStringLiteral("河川敷"));
    QCOMPARE(table->model()->rowCount(), 2);
}

void FlightLogWindowTest::DeleteCanBeUndone()
{
    FlightLogWindow window(m_path, Reference());
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    auto *table = Control<QTableView>(&window, QStringLiteral("Table"));
    table->selectRow(0);
    const QString date = table->model()->index(0, FlightLogWindow::DateColumn).data().toString();
    Control<QPushButton>(&window, QStringLiteral("削除"))->click();
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(FlightLog::Open(m_path).value()->All()->size(), std::size_t(2)); // gone from the file too
    Control<QPushButton>(&window, QStringLiteral("元に戻す"))->click();
    QCOMPARE(table->model()->rowCount(), 3);
    QCOMPARE(table->model()->index(0, FlightLogWindow::DateColumn).data().toString(), date);
    QVERIFY(!Control<QPushButton>(&window, QStringLiteral("元に戻す"))->isEnabled());
}

void FlightLogWindowTest::NewFlightIsRecordedThroughTheEditor()
{
    FlightLogWindow window(m_path, Reference());
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    bool refused = false;
    FillNextEditor(QStringLiteral("250"), &refused);
    Control<QPushButton>(&window, QStringLiteral("新規"))->click();
    QVERIFY(refused);
    const auto flights = FlightLog::Open(m_path).value()->All().value();
    QCOMPARE(flights.size(), std::size_t(4));
    const FlightRecord &added = flights.back();
    QCOMPARE(added.Measured, std::optional<double>(250));
    QCOMPARE(added.Method, MeasureMethod::Other);
    QCOMPARE(added.Place, QStringLiteral("河川敷"));
    QCOMPARE(QString::fromStdString(added.Engine.Designation), QStringLiteral("C6-5"));
    QVERIFY(added.Predicted && qRound(*added.Predicted) == 366);
    QCOMPARE(Control<QTableView>(&window, QStringLiteral("Table"))->model()->rowCount(), 4);
}

void FlightLogWindowTest::RefusedLogDisablesEverything()
{
    const QString foreign = m_dir->filePath(QStringLiteral("notes.txt"));
    QFile file(foreign);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a log\n");
    file.close();
    FlightLogWindow window(foreign, Reference());
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QCOMPARE(Control<QLabel>(&window, QStringLiteral("Status"))->text(),
             QStringLiteral("「%1」は Altivane の飛行記録ではありません。ファイルには手を付けていません。").arg(foreign));
    QVERIFY(!Control<QPushButton>(&window, QStringLiteral("新規"))->isEnabled());
    QVERIFY(SaveShot(&window, QStringLiteral("flightlog_refused")));
}

// 「この高度を記録」 gives the altitude as the label shows it, and only a real one.
void FlightLogWindowTest::MeasurementOffersTheAltitudeShown()
{
    Measurement window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    auto *record = Control<QPushButton>(&window, QStringLiteral("RecordAltitude"));
    QVERIFY(!record->isEnabled());
    QSignalSpy spy(&window, &Measurement::RecordRequested);
    const auto measure = [&](const char *distance, const char *angle) {
        Control<QLineEdit>(&window, QStringLiteral("Text1"))->setText(QString::fromLatin1(distance));
        Control<QLineEdit>(&window, QStringLiteral("Text2"))->setText(QStringLiteral("1.5"));
        Control<QLineEdit>(&window, QStringLiteral("Text3"))->setText(QString::fromLatin1(angle));
        Control<QAbstractButton>(&window, QStringLiteral("Command1"))->click();
    };
    measure("100", "45"); // 100 · tan 45° + 1.5
    QVERIFY(record->isEnabled());
    QVERIFY(SaveShot(&window, QStringLiteral("measurement_record")));
    record->click();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy[0][0].toDouble(), 101.5);
    measure("100", "90"); // the tool's quirk: about −2.29e9 m
    QVERIFY(!record->isEnabled());
}

ALTIVANE_TEST_MAIN(FlightLogWindowTest)
#include "flightlogwindow_test.moc"
