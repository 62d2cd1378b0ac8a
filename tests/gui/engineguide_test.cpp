// The motor guide window: opened from the Tools menu over the main window's design, following its
// changes, and confirming the motor the user picks.

#include "app/mainwindow.h"
#include "windows/engineguide.h"
#include "fakes.h"
#include "guitest.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QScreen>
#include <QSet>
#include <QTest>

using namespace altivane;

class EngineGuideTest : public QObject
{
    Q_OBJECT

private:
    altivane::testing::RecordingAssociation m_association;
    altivane::testing::ScriptedDialog m_dialog;
    std::unique_ptr<Main> m_window;

    EngineGuide *Guide() const { return m_window->findChild<EngineGuide *>(); }
    QTableWidget *Table() const { return Guide()->findChild<QTableWidget *>(QStringLiteral("Table1")); }

    // The row of a designation as the table shows it now.
    int RowOf(const QString &designation) const
    {
        for (int row = 0; row < Table()->rowCount(); ++row) {
            if (Table()->item(row, EngineGuide::DesignationColumn)->text() == designation)
                return row;
        }
        return -1;
    }
    QString Cell(const QString &designation, int column) const
    {
        const int row = RowOf(designation);
        return row < 0 ? QString() : Table()->item(row, column)->text();
    }

    // The motors along the chart's axis, bottom to top.
    QStringList ChartMotors() const
    {
        const QChart *chart = Guide()->findChild<QChartView *>(QStringLiteral("Chart1"))->chart();
        auto *axis = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Vertical).value(0));
        return axis ? axis->categories() : QStringList();
    }

    void OpenGuide()
    {
        m_window->findChild<QAction *>(QStringLiteral("エンジン選択ガイド"))->trigger();
        QVERIFY(Guide());
        QVERIFY(Guide()->isVisible());
    }

private slots:
    void init()
    {
        m_window = std::make_unique<Main>(m_association, m_dialog);
        m_window->show();
        m_window->OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn"));
    }
    void cleanup() { m_window.reset(); }

    void referenceDesignRanksAllTwentyMotorsByAltitude()
    {
        const QAction *item = m_window->findChild<QAction *>(QStringLiteral("エンジン選択ガイド"));
        QVERIFY(item);
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
        OpenGuide();
        QCOMPARE(Guide()->windowTitle(), QStringLiteral("AVN-「エンジン選択ガイド」"));
        QVERIFY(!Guide()->isModal());

        QCOMPARE(Table()->rowCount(), 20);
        QVERIFY(RowOf(QStringLiteral("A8-5")) >= 0); // not in the drop-down, still a catalogue row
        // As the launch display shows them for C6-5: 366 m and 119.5 m/s; the coast to the top takes
        // 6.1 s, so the 5 s delay fires 1.1 s early.
        QCOMPARE(Cell(QStringLiteral("C6-5"), EngineGuide::AltitudeColumn), QStringLiteral("366"));
        QCOMPARE(Cell(QStringLiteral("C6-5"), EngineGuide::SpeedColumn), QStringLiteral("119.5"));
        QCOMPARE(Cell(QStringLiteral("C6-5"), EngineGuide::ThrustColumn), QStringLiteral("5.9"));
        QCOMPARE(Cell(QStringLiteral("C6-5"), EngineGuide::ApogeeTimeColumn), QStringLiteral("6.1"));
        QCOMPARE(Cell(QStringLiteral("C6-5"), EngineGuide::MarginColumn), QStringLiteral("-1.1"));
        QCOMPARE(Cell(QStringLiteral("C6-5"), EngineGuide::EjectionColumn), QStringLiteral("早い (上昇中に放出)"));
        QCOMPARE(Cell(QStringLiteral("C6-7"), EngineGuide::EjectionColumn), QStringLiteral("適正"));
        QCOMPARE(Cell(QStringLiteral("C6-5"), EngineGuide::FlightColumn), QStringLiteral("良好"));

        // Highest first; a motor that ejects early is coloured apart from one that ejects at the top.
        for (int row = 1; row < Table()->rowCount(); ++row)
            QVERIFY(Table()->item(row - 1, EngineGuide::AltitudeColumn)->text().toInt()
                    >= Table()->item(row, EngineGuide::AltitudeColumn)->text().toInt());
        const QColor early = Table()->item(RowOf(QStringLiteral("C6-5")), 0)->background().color();
        const QColor atTheTop = Table()->item(RowOf(QStringLiteral("C6-7")), 0)->background().color();
        QVERIFY(early != atTheTop);

        // The chart: one bar per motor in the table's order (its axis runs bottom to top), coloured like the row.
        auto *series = qobject_cast<QHorizontalStackedBarSeries *>(
            Guide()->findChild<QChartView *>(QStringLiteral("Chart1"))->chart()->series().value(0));
        QVERIFY(series);
        const QStringList motors = ChartMotors();
        QCOMPARE(motors.size(), 20);
        QCOMPARE(motors.last(), Table()->item(0, EngineGuide::DesignationColumn)->text());
        const int c65 = int(motors.indexOf(QStringLiteral("C6-5")));
        bool barFound = false;
        for (QBarSet *set : series->barSets()) {
            if (set->at(c65) > 0) {
                QCOMPARE(set->at(c65), 366.0);
                QCOMPARE(set->color(), early);
                barFound = true;
            }
        }
        QVERIFY(barFound);
        QVERIFY(series->isLabelsVisible()); // each bar carries its altitude
        QCOMPARE(series->labelsFormat(), QStringLiteral("@value"));
        // The whole window on the screen, whatever its size (the test screen is smaller than 1,024 px).
        QVERIFY(Guide()->screen()->availableGeometry().contains(QRect(Guide()->pos(), Guide()->size())));
        QCoreApplication::processEvents(); // the chart lays out its scene from the event loop
        QVERIFY(altivane::testing::SaveShot(Guide(), QStringLiteral("engineguide")));
    }

    void followsTheDesignAndShowsThrustShortfall()
    {
        OpenGuide();
        QCOMPARE(Cell(QStringLiteral("A3-4"), EngineGuide::FlightColumn), QStringLiteral("良好"));
        // 400 g typed into the mass field: A3-4 gives 2.5 / 0.86 / 9.8 = 0.30 kgf against about 0.41 kg.
        auto *mass = m_window->findChild<QLineEdit *>(QStringLiteral("Text15"));
        mass->selectAll();
        QTest::keyClicks(mass, QStringLiteral("400"));
        // The guide follows once the typing pauses.
        QTRY_COMPARE(Cell(QStringLiteral("A3-4"), EngineGuide::FlightColumn), QStringLiteral("推力不足"));
        for (const char *motor : {"1/2A3-2", "1/2A6-2", "A10-3", "A3-4"}) {
            QCOMPARE(Cell(QString::fromLatin1(motor), EngineGuide::FlightColumn), QStringLiteral("推力不足"));
            QCOMPARE(Cell(QString::fromLatin1(motor), EngineGuide::AltitudeColumn), QStringLiteral("—"));
        }
        QVERIFY(Cell(QStringLiteral("D12-5"), EngineGuide::AltitudeColumn).toInt() > 0);
        // The motors that fly come first, the rejected ones last.
        QCOMPARE(Table()->item(Table()->rowCount() - 1, EngineGuide::AltitudeColumn)->text(), QStringLiteral("—"));
        QCoreApplication::processEvents();
        QVERIFY(altivane::testing::SaveShot(Guide(), QStringLiteral("engineguide_heavy")));
    }

    // Typing into a field with the guide open: the burst is computed once, at the next turn of the
    // event loop, into the same cells, sorted once, and the chart's bars follow.
    void aBurstOfTypingUpdatesTheSameCellsOnce()
    {
        OpenGuide();
        const auto allItems = [this] {
            QSet<QTableWidgetItem *> items;
            for (int row = 0; row < Table()->rowCount(); ++row)
                for (int column = 0; column < EngineGuide::ColumnCount; ++column)
                    items.insert(Table()->item(row, column));
            return items;
        };
        const QSet<QTableWidgetItem *> before = allItems();
        int sorts = 0;
        connect(Table()->model(), &QAbstractItemModel::layoutChanged, this, [&sorts] { ++sorts; });
        auto *mass = m_window->findChild<QLineEdit *>(QStringLiteral("Text15"));
        mass->selectAll();
        QTest::keyClicks(mass, QStringLiteral("400"));
        QCOMPARE(Cell(QStringLiteral("A3-4"), EngineGuide::FlightColumn), QStringLiteral("良好")); // not yet
        QCOMPARE(sorts, 0);

        QCoreApplication::processEvents();
        QCOMPARE(Cell(QStringLiteral("A3-4"), EngineGuide::FlightColumn), QStringLiteral("良好")); // typing has not paused
        QTRY_COMPARE(Cell(QStringLiteral("A3-4"), EngineGuide::FlightColumn), QStringLiteral("推力不足"));
        QCOMPARE(sorts, 1);
        QCOMPARE(allItems(), before);
        // The rejected motor's bar is gone; a motor that flies has the bar of its new altitude.
        auto *series = qobject_cast<QHorizontalStackedBarSeries *>(
            Guide()->findChild<QChartView *>(QStringLiteral("Chart1"))->chart()->series().value(0));
        const QStringList motors = ChartMotors();
        const auto barOf = [&](const QString &motor) {
            qreal value = 0;
            for (QBarSet *set : series->barSets())
                value += set->at(motors.indexOf(motor));
            return value;
        };
        QCOMPARE(barOf(QStringLiteral("A3-4")), 0.0);
        QCOMPARE(barOf(QStringLiteral("D12-5")), Cell(QStringLiteral("D12-5"), EngineGuide::AltitudeColumn).toDouble());
        QCOMPARE(motors.last(), Table()->item(0, EngineGuide::DesignationColumn)->text());

        // A change after a quiet spell shows at the next turn.
        QTest::qWait(WhenQuiet::Quiet + 50);
        mass->setText(QStringLiteral("40"));
        QCoreApplication::processEvents();
        QCOMPARE(Cell(QStringLiteral("A3-4"), EngineGuide::FlightColumn), QStringLiteral("良好"));
        QCOMPARE(sorts, 2);
    }

    void sortingAnotherColumnReordersTheChart()
    {
        OpenGuide();
        Table()->horizontalHeader()->setSortIndicator(EngineGuide::DesignationColumn, Qt::AscendingOrder);
        QCOMPARE(Table()->item(0, EngineGuide::DesignationColumn)->text(), QStringLiteral("1/2A3-2"));
        // The chart is drawn once the table has sorted itself: the first row is the top bar.
        QTRY_COMPARE(ChartMotors().value(19), QStringLiteral("1/2A3-2"));
    }

    void pickingARowConfirmsItsMotor_data()
    {
        QTest::addColumn<QString>("motor");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QStringList>("figures"); // the five engine display fields afterwards
        QTest::newRow("double-click") << QStringLiteral("D12-5") << false
                                      << QStringList{QStringLiteral("43.1"), QStringLiteral("24.93"), QStringLiteral("20"),
                                                     QStringLiteral("1.7"), QStringLiteral("5")};
        QTest::newRow("enter-on-the-unlisted-row") << QStringLiteral("A8-5") << true
                                                   << QStringList{QStringLiteral("16.2"), QStringLiteral("3.12"),
                                                                  QStringLiteral("2.5"), QStringLiteral("0.32"),
                                                                  QStringLiteral("5")};
    }

    void pickingARowConfirmsItsMotor()
    {
        QFETCH(QString, motor);
        QFETCH(bool, byEnter);
        QFETCH(QStringList, figures);
        OpenGuide();
        int changes = 0;
        connect(m_window.get(), &Main::DesignChanged, this, [&changes] { ++changes; });

        const int row = RowOf(motor);
        Table()->scrollToItem(Table()->item(row, 0));
        if (byEnter) {
            Table()->setFocus();
            Table()->setCurrentCell(row, EngineGuide::AltitudeColumn);
            QTest::keyClick(Table(), Qt::Key_Return);
        } else {
            const QRect cell = Table()->visualItemRect(Table()->item(row, EngineGuide::AltitudeColumn));
            // As the system delivers a double-click: a click, then the second press as a double-click.
            QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(Table()->viewport(), Qt::LeftButton, {}, cell.center());
        }

        QCOMPARE(m_window->findChild<QComboBox *>(QStringLiteral("Combo2"))->currentText(), motor);
        const EngineFigureTexts shown = m_window->EngineFigures();
        QCOMPARE((QStringList{QString::fromStdString(shown.EngineMass), QString::fromStdString(shown.PropellantMass),
                              QString::fromStdString(shown.TotalImpulse), QString::fromStdString(shown.ThrustDuration),
                              QString::fromStdString(shown.DelayTime)}),
                 figures);
        QCOMPARE(changes, 1); // typing and confirming is one change of the design
        // The guide follows: the chosen motor's row is now the design's own, set in bold.
        QTRY_VERIFY(Table()->item(RowOf(motor), 0)->font().bold());
        QVERIFY(!Table()->item(RowOf(QStringLiteral("C6-5")), 0)->font().bold());
    }

    void closingHidesAndReopeningShowsTheCurrentDesign()
    {
        OpenGuide();
        EngineGuide *first = Guide();
        first->close();
        QVERIFY(!first->isVisible());
        auto *mass = m_window->findChild<QLineEdit *>(QStringLiteral("Text15"));
        mass->selectAll();
        QTest::keyClicks(mass, QStringLiteral("400"));
        OpenGuide();
        QCOMPARE(Guide(), first);
        QCOMPARE(Cell(QStringLiteral("A3-4"), EngineGuide::FlightColumn), QStringLiteral("推力不足"));
    }
};

ALTIVANE_TEST_MAIN(EngineGuideTest)
#include "engineguide_test.moc"
