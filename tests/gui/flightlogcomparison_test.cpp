// The flight log's comparison chart for a flight with an altimeter curve, and the two-station
// tracking sheet it prints.

#include "design/enginecatalogue.h"
#include "fakes.h"
#include "guitest.h"
#include "recordingsheets.h"

#include "fixtures/designs.h"
#include "flightlog/flightlog.h"
#include "tools/trackingsheet.h"
#include "widgets/textwidgets.h"
#include "windows/flightlogchart.h"
#include "windows/flightlogwindow.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QLineSeries>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <algorithm>

using namespace altivane;
using namespace altivane::testing;

namespace {

// An altimeter's track of a flight that went a little lower than predicted.
FlightRecord AltimeterFlight(const QString &date, const QString &place)
{
    // NewFlight fills the design, motor and prediction; only place, method, curve and measured
    // peak are set here, and the later test reads the prediction NewFlight recorded.
    FlightRecord flight = NewFlight(testing_designs::ReferenceDesign(), testing_designs::ReferenceMotor(), date);
    flight.Place = place;
    flight.Method = MeasureMethod::Altimeter;
    // Up to 330 m at 7 s, then down at 8 m/s.
    for (int tenth = 0; tenth <= 300; ++tenth) {
        // 301 samples, one each tenth of a second from 0 s to 30 s.
        const double t = tenth / 10.0;
        // rise runs from −1 at t = 0 to 0 at t = 7, so 330 · (1 − rise²) climbs from 0 to the 330
        // m peak; e.g. t = 3.5 gives rise = −0.5 and 247.5 m.
        const double rise = (t - 7) / 7;
        // After 7 s the height falls 8 m each second and ends at 330 − 8 · 23 = 146 m at 30 s, so
        // the max with zero never applies within these samples.
        flight.Curve.push_back({t, t <= 7 ? 330 * (1 - rise * rise) : std::max(0.0, 330 - 8 * (t - 7))});
    }
    flight.Measured = 330;
    return flight;
}

// Each line series is keyed by its legend name and other series are skipped; QMap sorts its keys,
// so keys() comes in sorted order, not drawing order, and a second line of the same name would
// replace the first.
QMap<QString, QLineSeries *> LinesOf(FlightLogWindow &window)
{
    QMap<QString, QLineSeries *> lines;
    for (QAbstractSeries *series : Control<QChartView>(&window, QStringLiteral("Chart"))->chart()->series()) {
        if (auto *line = qobject_cast<QLineSeries *>(series))
            lines.insert(line->name(), line);
    }
    return lines;
}

// Highest starts from 0, so a series with no points, or with only negative heights, gives 0.
double Highest(const QLineSeries *series)
{
    double top = 0;
    for (const QPointF &point : series->points())
        top = std::max(top, point.y());
    return top;
}

// An A4 page as a picture at 100 dpi, for a look at the sheet in build/shots.
class PictureSheet final : public SheetDevice
{
public:
    // 3937 dots per metre is about 100 dpi (100 ÷ 0.0254), and at that density 827 × 1169 pixels
    // is 210 × 297 mm, an A4 page.
    PictureSheet()
    {
        image.setDotsPerMeterX(3937);
        image.setDotsPerMeterY(3937);
        image.fill(Qt::white);
    }
    QPaintDevice &Device() override { return image; }
    // NewPage answers false; the sheet drawn here fills only one page.
    bool NewPage() override { return false; }
    QImage image{827, 1169, QImage::Format_RGB32};
};

// The window asks this callback for the current design; here it always answers with the reference
// design and motor.
FlightLogWindow::CurrentDesign Reference()
{
    return [] { return std::pair(testing_designs::ReferenceDesign(), testing_designs::ReferenceMotor()); };
}

} // namespace

class FlightLogComparisonTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void AltimeterCurveIsDrawnOverThePredictedFlight();
    void TrackingSheetIsOneA4PageWithItsTexts();
    void TrackingSheetIsSavedAsAPdf();

private:
    // Held by pointer so init can make a fresh folder before each test; replacing it deletes the
    // previous folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    FlightRecord m_flown;
};

// init runs before each test and writes two altimeter flights to a new log: the one the tests
// select, dated a day later, and one whose motor figure cannot be read.
void FlightLogComparisonTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("flights.sqlite"));
    m_flown = AltimeterFlight(QStringLiteral("2026-05-04T10:00"), QStringLiteral("河川敷"));
    // A flight whose recorded design can no longer be flown keeps its predicted peak alone.
    FlightRecord broken = AltimeterFlight(QStringLiteral("2026-05-03T10:00"), QStringLiteral("学校"));
    broken.Engine.TotalImpulse = "abc";
    // 350 m differs from the reference prediction, so the lone peak line drawn for this flight can
    // be told apart by its height.
    broken.Predicted = 350;
    auto log = FlightLog::Open(m_path);
    QVERIFY(log);
    QVERIFY(log.value()->AddAll({m_flown, broken}));
}

void FlightLogComparisonTest::AltimeterCurveIsDrawnOverThePredictedFlight()
{
    FlightLogWindow window(m_path, Reference());
    // Clearing WA_DeleteOnClose keeps a close from deleting a window that lives on the stack.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1200, 640);
    window.show();
    auto *table = Control<QTableView>(&window, QStringLiteral("Table"));
    // Row 0 holds the 4 May flight, the newer of the two.
    QCOMPARE(table->model()->index(0, FlightLogWindow::DateColumn).data().toString(), QStringLiteral("2026-05-04T10:00"));
    table->selectRow(0);
    auto lines = LinesOf(window);
    QCOMPARE(lines.keys(), (QStringList{QStringLiteral("予測（飛行計画）"), QStringLiteral("高度計")}));
    // Exactly 330 because t = 7 s is a sample (tenth = 70), where rise is 0.
    QCOMPARE(Highest(lines[QStringLiteral("高度計")]), 330.0);
    // The predicted curve tops out at the prediction recorded with the flight, and runs on to
    // the landing, past the altimeter's last sample.
    QVERIFY(m_flown.Predicted);
    QVERIFY(std::abs(Highest(lines[QStringLiteral("予測（飛行計画）")]) - *m_flown.Predicted) < 1e-9);
    // The altimeter's last sample is at 30 s, so a last x beyond 30 shows the predicted curve is
    // not cut at the altimeter's end.
    QVERIFY(lines[QStringLiteral("予測（飛行計画）")]->points().back().x() > 30);
    QCOMPARE(Control<QChartView>(&window, QStringLiteral("Chart"))->chart()->title(), QStringLiteral("高度計の記録と飛行計画の予測"));
    QVERIFY(SaveShot(&window, QStringLiteral("flightlog_altimeter")));

    // Row 1 is the flight with the unreadable motor, whose predicted curve gives way to a line at
    // its recorded 350 m peak.
    table->selectRow(1);
    lines = LinesOf(window);
    QCOMPARE(lines.keys(), (QStringList{QStringLiteral("予測の最高点"), QStringLiteral("高度計")}));
    QCOMPARE(Highest(lines[QStringLiteral("予測の最高点")]), 350.0);
}

void FlightLogComparisonTest::TrackingSheetIsOneA4PageWithItsTexts()
{
    // The sheet is painted into RecordingSheets, which keeps each page's texts, text boxes and
    // lines so they can be checked without pixels.
    const TemplatePage page = TrackingSheet({"2026-05-04", "河川敷", "基準ロケット", "C6-5", ""});
    RecordingSheets sheets;
    QVERIFY(PaintSheets(sheets, TemplateSheets{{page}, {}, {}}, ProgramFont(9)));
    QCOMPARE(sheets.engine.pages.size(), 1);
    // Mm turns device units into millimetres; 210 × 297 is A4 upright.
    QCOMPARE(qRound(RecordingSheets::Mm(sheets.width())), 210);
    QCOMPARE(qRound(RecordingSheets::Mm(sheets.height())), 297);
    const RecordingEngine::Page &drawn = sheets.engine.pages.front();
    const QString all = drawn.texts.join(QString()); // a line may be drawn in several pieces
    for (const char *expected : {"2 点測定 記録用紙", "日付 2026-05-04", "場所 河川敷", "機体 基準ロケット", "エンジン C6-5",
                                 "基線の長さ L ＿＿＿＿ m", "測点 1", "測点 2", "方位角 A1", "仰角 E2", "目の高さ T", "一致度",
                                 "d1 = L × sin A2 ÷ sin(A1 + A2)", "h1 = d1 × tan E1 + T", "10 % を超えたら"})
        QVERIFY2(all.contains(QString::fromUtf8(expected)), expected);
    // Every text and line stands inside the printable part of the sheet.
    const QRectF inside(QPointF(0, 0), QSizeF(sheets.width(), sheets.height()));
    // The printable part leaves 5 mm on every side, worked out in device units as 5/210 of the
    // width and 5/297 of the height.
    const QRectF printable = inside.adjusted(sheets.width() * 5 / 210, sheets.height() * 5 / 297,
                                             -sheets.width() * 5 / 210, -sheets.height() * 5 / 297);
    for (int i = 0; i < drawn.textBoxes.size(); ++i)
        QVERIFY2(printable.contains(drawn.textBoxes[i]), qPrintable(drawn.texts[i]));
    for (const QLineF &line : drawn.lines)
        QVERIFY(printable.contains(line.p1()) && printable.contains(line.p2()));

    // The same page is painted again onto PictureSheet only to save a look at it in the shots
    // folder; nothing is checked in its pixels.
    PictureSheet picture;
    QVERIFY(PaintSheets(picture, TemplateSheets{{page}, {}, {}}, ProgramFont(9)));
    QDir().mkpath(QStringLiteral(ALTIVANE_SHOTS));
    QVERIFY(picture.image.save(QStringLiteral(ALTIVANE_SHOTS "/tracking_sheet.png")));
}

void FlightLogComparisonTest::TrackingSheetIsSavedAsAPdf()
{
    // The scripted dialog is set before the click, and its one queued answer sends the first print
    // to the PDF path.
    FlightLogWindow window(m_path, Reference());
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    ScriptedViewDialog dialog;
    window.SetSaveDialog(dialog);
    window.show();
    const QString pdf = m_dir->filePath(QStringLiteral("記録用紙.pdf"));
    dialog.answers << pdf;
    Control<QTableView>(&window, QStringLiteral("Table"))->selectRow(0);
    Control<QPushButton>(&window, QStringLiteral("記録用紙を印刷"))->click();
    // The dialog was asked once and offered only the PDF filter.
    QCOMPARE(dialog.offeredFilters, (QList<QStringList>{{QStringLiteral("PDF (*.pdf)")}}));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // A page object reads "/Type /Page" followed by a newline or a blank; these two forms never
    // match "/Type /Pages", so the sum counts pages only.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1); // one page ...
    // ... of A4, 595 × 842 points.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(bytes));
    // 595 × 842 points is A4 at 72 points per inch (210 mm and 297 mm).
    QVERIFY(box.hasMatch());
    QCOMPARE(qRound(box.captured(1).toDouble()), 595);
    QCOMPARE(qRound(box.captured(2).toDouble()), 842);

    // Cancelled: nothing written, nothing said.
    QVERIFY(QFile::remove(pdf));
    // The answer queue is now empty, so the scripted dialog answers cancel; removing the file
    // first lets exists() show that nothing was written.
    Control<QPushButton>(&window, QStringLiteral("記録用紙を印刷"))->click();
    QVERIFY(!QFile::exists(pdf));
}

ALTIVANE_TEST_MAIN(FlightLogComparisonTest)
#include "flightlogcomparison_test.moc"
