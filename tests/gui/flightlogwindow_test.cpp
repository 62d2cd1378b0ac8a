// The flight log window over a log in a temporary folder.
#include "design/enginecatalogue.h"
#include "guitest.h"

#include "fixtures/designs.h"
#include "flightlog/flightlog.h"
#include "windows/flighteditor.h"
#include "windows/flightlogwindow.h"
#include "windows/measurement.h"
#include "windows/simulator.h"

#include <QSignalSpy>

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

using namespace altivane;
using namespace altivane::testing;

namespace {

// The motor's figures come from the catalogue by designation; a measured altitude marks the flight
// as measured from two stations, none leaves the method at None.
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
    // Parented to the application so it outlives this function, the timer polls every 10 ms while
    // the editor's modal loop runs, and stops and deletes itself on the first tick that finds a
    // FlightEditor.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, measured, refused] {
        auto *editor = qobject_cast<FlightEditor *>(QApplication::activeModalWidget());
        if (!editor)
            return;
        poll->stop();
        poll->deleteLater();
        Control<QLineEdit>(editor, QStringLiteral("Place"))->setText(QStringLiteral("河川敷"));
        // "abc" forces a refusal before the real altitude is typed.
        Control<QLineEdit>(editor, QStringLiteral("Measured"))->setText(QStringLiteral("abc"));
        SaveShot(editor, QStringLiteral("flightlog_editor"));
        // The bad altitude is named; the editor stays open with nothing taken.
        static SeenMessage seen;
        AnswerNextMessageBox(QMessageBox::Ok, &seen);
        // This accept meets the bad altitude: the message box appears, the queued Ok closes it,
        // and the editor must still be shown afterwards.
        editor->accept();
        *refused = seen.shown && seen.text == QStringLiteral("実測高度 が数値ではないか、範囲外です。") && editor->isVisible();
        Control<QLineEdit>(editor, QStringLiteral("Measured"))->setText(measured);
        // With a valid altitude the second accept closes the editor and lets the button click that
        // opened it return.
        editor->accept();
    });
    poll->start(10);
}

// Runs check on the next modal dialog of that type once it shows, then closes it.
template <typename Dialog>
void OnNextDialog(std::function<void(Dialog *)> check)
{
    // Same polling as FillNextEditor for any dialog type; nothing here closes the dialog, so check
    // has to accept or reject it.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, check] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        check(dialog);
    });
    poll->start(10);
}

QString WriteFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    // A file that cannot be opened or is written short stops the whole run through qFatal rather
    // than failing a single test.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", name);
    return path;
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
    void LaunchDisplayRecordsItsFlight();
    void AltimeterFileGivesThePeak_data();
    void AltimeterFileGivesThePeak();
    void OneStationFields_data();
    void OneStationFields();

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
    // init runs before each test: three flights, two measured (300 m and 140 m) and one not, two
    // of them at 河川敷.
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
    // The measured column sorts as numbers shown with one decimal, 140.0 before 300.0; the
    // unmeasured flight shows an empty cell and comes last.
    QCOMPARE(table->model()->index(0, FlightLogWindow::MeasuredColumn).data().toString(), QStringLiteral("140.0"));
    QCOMPARE(table->model()->index(1, FlightLogWindow::MeasuredColumn).data().toString(), QStringLiteral("300.0"));
    QCOMPARE(table->model()->index(2, FlightLogWindow::MeasuredColumn).data().toString(), QString());

    // After that sort row 1 is the 300 m flight.
    table->selectRow(1);
    const QString sentence = Control<QLabel>(&window, QStringLiteral("Calibration"))->text();
    // Only the two measured flights count toward the calibration sentence.
    QVERIFY2(sentence.startsWith(QStringLiteral("この機体の予測は平均で ")) && sentence.contains(QStringLiteral("2 回の飛行から")),
             qPrintable(sentence));
    QCOMPARE(Control<QChartView>(&window, QStringLiteral("Chart"))->chart()->series().size(), 3); // y = x, flights, chosen
    QVERIFY(SaveShot(&window, QStringLiteral("flightlog")));

    // The filter leaves the two flights at 河川敷.
    Control<QLineEdit>(&window, QStringLiteral("Filter"))->setText(QStringLiteral("河川敷"));
    QCOMPARE(table->model()->rowCount(), 2);
}

void FlightLogWindowTest::DeleteCanBeUndone()
{
    FlightLogWindow window(m_path, Reference());
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    auto *table = Control<QTableView>(&window, QStringLiteral("Table"));
    // In the starting newest-first order row 0 is the 5 May flight.
    table->selectRow(0);
    const QString date = table->model()->index(0, FlightLogWindow::DateColumn).data().toString();
    Control<QPushButton>(&window, QStringLiteral("削除"))->click();
    QCOMPARE(table->model()->rowCount(), 2);
    // A second log opened on the same file already sees only two flights, so the deletion is
    // written at once.
    QCOMPARE(FlightLog::Open(m_path).value()->All()->size(), std::size_t(2)); // gone from the file too
    Control<QPushButton>(&window, QStringLiteral("元に戻す"))->click();
    QCOMPARE(table->model()->rowCount(), 3);
    // Undo puts the same flight back at the top.
    QCOMPARE(table->model()->index(0, FlightLogWindow::DateColumn).data().toString(), date);
    // With nothing left to undo the button is disabled.
    QVERIFY(!Control<QPushButton>(&window, QStringLiteral("元に戻す"))->isEnabled());
}

void FlightLogWindowTest::NewFlightIsRecordedThroughTheEditor()
{
    FlightLogWindow window(m_path, Reference());
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    bool refused = false;
    // The editor is answered by the polling timer, so it is scheduled before the click that opens
    // it.
    FillNextEditor(QStringLiteral("250"), &refused);
    Control<QPushButton>(&window, QStringLiteral("新規"))->click();
    QVERIFY(refused);
    // Reopening the file shows the new flight stored as the fourth and last.
    const auto flights = FlightLog::Open(m_path).value()->All().value();
    QCOMPARE(flights.size(), std::size_t(4));
    const FlightRecord &added = flights.back();
    QCOMPARE(added.Measured, std::optional<double>(250));
    // An altitude typed straight into Measured records the method as Other.
    QCOMPARE(added.Method, MeasureMethod::Other);
    QCOMPARE(added.Place, QStringLiteral("河川敷"));
    // Design and motor come from the Reference callback: C6-5 with a predicted peak rounding to
    // 366 m.
    QCOMPARE(QString::fromStdString(added.Engine.Designation), QStringLiteral("C6-5"));
    QVERIFY(added.Predicted && qRound(*added.Predicted) == 366);
    QCOMPARE(Control<QTableView>(&window, QStringLiteral("Table"))->model()->rowCount(), 4);
}

void FlightLogWindowTest::RefusedLogDisablesEverything()
{
    // A text file that is no flight log makes the window show a refusal in its status and disable
    // 新規.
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
    // Nothing has been measured yet, so there is no altitude to record.
    QVERIFY(!record->isEnabled());
    QSignalSpy spy(&window, &Measurement::RecordRequested);
    // measure fills distance, an eye height of 1.5 m and the angle, then presses Command1 to work
    // out the altitude.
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
    // The signal's first argument carries the altitude shown, 101.5 m.
    QCOMPARE(spy[0][0].toDouble(), 101.5);
    measure("100", "90"); // the tool's quirk: about −2.29e9 m
    // A result that is no altitude disables the button again.
    QVERIFY(!record->isEnabled());
}

// 「この飛行を記録」 at the end of a launch opens the log's editor on that design, motor and prediction.
void FlightLogWindowTest::LaunchDisplayRecordsItsFlight()
{
    ActiveMainWindow shown;
    QVERIFY(shown.Show());
    shown.window.findChild<QAbstractButton *>(QStringLiteral("Simulate"))->click();
    auto *display = shown.window.findChild<Simulator *>();
    QVERIFY(display);
    QTRY_VERIFY(Running(display, "Timer1"));
    // Calling the timer slots directly drives the launch display through both timer phases without
    // waiting, until neither timer runs.
    while (Running(display, "Timer1") || Running(display, "Timer2"))
        Running(display, "Timer1") ? display->Timer1_Timer() : display->Timer2_Timer();
    auto *record = Control<QPushButton>(display, QStringLiteral("RecordFlight"));
    QVERIFY(record->isVisible());

    std::optional<FlightRecord> offered;
    // Scheduled before the click, since the editor the click opens is answered from the polling
    // timer.
    OnNextDialog<FlightEditor>([&](FlightEditor *editor) {
        offered = editor->Flight();
        SaveShot(editor, QStringLiteral("flightlog_editor_from_launch"));
        // Rejecting the editor adds no flight to the log.
        editor->reject();
    });
    record->click();
    QVERIFY(offered);
    QCOMPARE(offered->RocketName(), QStringLiteral("基準ロケット"));
    QCOMPARE(offered->Design, DesignItems(testing_designs::ReferenceDesign()));
    QCOMPARE(QString::fromStdString(offered->Engine.Designation), QStringLiteral("C6-5"));
    QVERIFY(offered->Predicted && qRound(*offered->Predicted) == 366); // the reference design's flight
    // A launch gives only a prediction; no altitude has been measured.
    QVERIFY(!offered->Measured);
    // The log window that opened for the editor stays shown after the editor is rejected.
    QVERIFY(shown.window.findChild<FlightLogWindow *>()->isVisible());
}

// The altimeter button reads the file the dialog gives; a file of more than two columns asks which
// ones, offering what its header names (the altitude in feet here).
void FlightLogWindowTest::AltimeterFileGivesThePeak_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("asksColumns");
    QTest::addColumn<QString>("peak");
    // 61 m at 2 s; no choice to make with two columns.
    QTest::newRow("two columns") << QByteArray("t,h\n0,0\n1,40.5\n2,61\n3,58\n") << false << QStringLiteral("61.0");
    // 300 ft × 0.3048 = 91.44 m, taken from the third column as the header names it.
    QTest::newRow("column choice") << QByteArray("# logger\nTime [s],Temp [C],Altitude [ft]\n0,20,0\n1,19,300\n2,19,250\n")
                                   << true << QStringLiteral("91.4");
}

void FlightLogWindowTest::AltimeterFileGivesThePeak()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, asksColumns);
    QFETCH(QString, peak);
    ScriptedOpenFile files;
    // The altimeter button's file question is answered with the CSV written for this row.
    files.answers << WriteFile(*m_dir, "altimeter.csv", file);
    FlightEditor editor(Flight("C6-5", QStringLiteral("2026-05-03T10:30"), std::nullopt, QString()), nullptr, &files);
    editor.show();
    bool asked = false;
    // The column dialog is answered only in the row that expects it; in the two-column row asked
    // stays false.
    if (asksColumns) {
        OnNextDialog<QDialog>([&](QDialog *dialog) {
            asked = dialog->objectName() == QStringLiteral("AltimeterColumns");
            QCOMPARE(Control<QComboBox>(dialog, QStringLiteral("TimeColumn"))->currentIndex(), 0);
            QCOMPARE(Control<QComboBox>(dialog, QStringLiteral("AltitudeColumn"))->currentText(), QStringLiteral("3 列目: Altitude [ft]"));
            // Unit index 1 is what this row expects for a header in feet.
            QCOMPARE(Control<QComboBox>(dialog, QStringLiteral("Unit"))->currentIndex(), 1);
            SaveShot(dialog, QStringLiteral("flightlog_altimeter_columns"));
            dialog->accept();
        });
    }
    Control<QPushButton>(&editor, QStringLiteral("Altimeter"))->click();
    QCOMPARE(asked, asksColumns);
    // The peak shows with one decimal: 61 m gives 61.0 and 91.44 m gives 91.4.
    QCOMPARE(Control<QLineEdit>(&editor, QStringLiteral("Measured"))->text(), peak);
    QCOMPARE(Control<QComboBox>(&editor, QStringLiteral("Method"))->currentText(), QStringLiteral("高度計"));
    SaveShot(&editor, QStringLiteral("flightlog_editor_altimeter"));
    editor.accept();
    QCOMPARE(editor.Flight().Method, MeasureMethod::Altimeter);
    // The two-column file gives 4 samples, the other 3, since its comment and header lines are not
    // samples.
    QCOMPARE(editor.Flight().Curve.size(), std::size_t(asksColumns ? 3 : 4));
}

// Distance, eye height and angle give the altitude as the measurement window does; a bad field is
// named with its reason and takes the keyboard; an angle that gives no height above the ground is refused.
void FlightLogWindowTest::OneStationFields_data()
{
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("eyeHeight");
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QString>("measured"); // empty when refused
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("blamed");
    QTest::newRow("100 · tan 45° + 1.5") << "100" << "1.5" << "45" << "101.5" << QString() << QString();
    QTest::newRow("blank distance") << "" << "1.5" << "45" << QString() << QStringLiteral("距離 (L) [m] が空欄です。")
                                    << QStringLiteral("Distance");
    QTest::newRow("letters in the eye height") << "100" << "x" << "45" << QString()
                                               << QStringLiteral("高さ (T) [m] の「x」は半角の数値として読めません。")
                                               << QStringLiteral("EyeHeight");
    // 90° lands just past a right angle in single precision: about −2.29e9 m, no altitude to keep.
    QTest::newRow("90 degrees") << "100" << "1.5" << "90" << QString()
                                << QStringLiteral("求めた高度 -2.287733E+09 m は到達高度になりません（0 m より高く 1000000 m 未満）。角度 (∠A) [度] を確かめて下さい。")
                                << QStringLiteral("Elevation");
}

void FlightLogWindowTest::OneStationFields()
{
    QFETCH(QString, distance);
    QFETCH(QString, eyeHeight);
    QFETCH(QString, angle);
    QFETCH(QString, measured);
    QFETCH(QString, message);
    QFETCH(QString, blamed);
    // No file question is passed; the one-station fields need none.
    FlightEditor editor(Flight("C6-5", QStringLiteral("2026-05-03T10:30"), std::nullopt, QString()));
    editor.show();
    Control<QLineEdit>(&editor, QStringLiteral("Distance"))->setText(distance);
    Control<QLineEdit>(&editor, QStringLiteral("EyeHeight"))->setText(eyeHeight);
    Control<QLineEdit>(&editor, QStringLiteral("Elevation"))->setText(angle);
    SeenMessage seen;
    // The message box is answered only in rows that expect one, so seen.text stays empty, matching
    // the empty message, when the altitude is accepted.
    if (!message.isEmpty())
        AnswerNextMessageBox(QMessageBox::Ok, &seen);
    Control<QPushButton>(&editor, QStringLiteral("OneStation"))->click();
    QCOMPARE(seen.text, message);
    QCOMPARE(Control<QLineEdit>(&editor, QStringLiteral("Measured"))->text(), measured);
    if (message.isEmpty()) {
        QCOMPARE(Control<QComboBox>(&editor, QStringLiteral("Method"))->currentText(), QStringLiteral("1 点測定"));
        SaveShot(&editor, QStringLiteral("flightlog_editor_one_station"));
    } else {
        // The field named in the message takes the keyboard.
        QCOMPARE(editor.focusWidget(), Control<QLineEdit>(&editor, blamed));
    }
}

ALTIVANE_TEST_MAIN(FlightLogWindowTest)
#include "flightlogwindow_test.moc"
