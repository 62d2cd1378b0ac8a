#include "windows/simulator.h"
#include "io/datafolder.h"

#include "analysis/analysis.h"
#include "fixtures/referencedesign.h"
#include "widgets/placement.h"
#include "guitest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QSoundEffect>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace altivane;

// The launch display over the reference design's published result (altitude 366 m, so a rise
// step of 110 twips). Ticks are driven by hand; the sequence clock (10 at the start, +10 a tick)
// tells how many ticks have passed even if a real timer tick slipped in.
class SimulatorTest : public QObject
{
    Q_OBJECT

private:
    // Computed once in initTestCase and republished to every fresh window; the grounded test
    // copies it and changes only the altitude.
    SimulationResult m_published;
    // Run number last published. init resets it to 1, and every later publication pre-increments
    // it, so each new run carries a number the window has not shown yet.
    std::int32_t m_runNumber = 0;
    // A QPointer so that a window destroyed after close reads as null, which the closing tests
    // wait for; cleanup's delete of a null pointer then does nothing.
    QPointer<Simulator> m_window;
    // Shown and activated only to take activation away from the display, so that the next Activate
    // is a real reactivation.
    QWidget m_main; // stands in for the main window

    // Looks a child control up by object name through the shared helper, as a QLabel unless
    // another type is asked for; QTimer children are found the same way.
    template <typename T = QLabel>
    T *Control(const QString &name) const { return testing::Control<T>(m_window, name); }
    // The text of the label with that number, for example 8 gives "Label8", the altitude figure.
    QString Shown(int label) const { return Control(QStringLiteral("Label%1").arg(label))->text(); }
    QString Sky() const { return testing::Sky(m_window); }
    // Image2 is the sprite. Its top is 357 pixels at rest, which is 4284 twips divided by 12.
    int SpriteY() const { return Control(QStringLiteral("Image2"))->y(); }
    bool Running(const char *timer) const { return testing::Running(m_window, timer); }
    const LaunchState &State() const { return m_window->State(); }
    // The clock starts at 10 and adds 10 a tick, so a clock of 200 gives (200 - 10) / 10 = 19
    // ticks.
    int CountdownTicks() const { return (State().SequenceClock - 10) / 10; }
    // The rise begins where the countdown ends, at clock 600 (59 ticks). A clock of 1160 gives
    // (1160 - 600) / 10 = 56 rise ticks.
    int RiseTicks() const { return (State().SequenceClock - 600) / 10; }

    bool Activate()
    {
        m_window->show();
        m_window->activateWindow();
        // Returns false if the window does not become active within QTest's timeout; the tests
        // rely on activation to start a sequence.
        return QTest::qWaitForWindowActive(m_window);
    }
    // What the main window does for a run: it has the focus (its button was pressed), hides the
    // display, and after a successful run publishes the next run number.
    bool PublishNextRun()
    {
        m_main.show();
        m_main.activateWindow();
        // Without real activation of the main widget, the display would not lose its activation
        // and would not see a new one later.
        if (!QTest::qWaitForWindowActive(&m_main))
            return false;
        // Hidden before publishing, as the main window does; the next Activate shows it again.
        m_window->hide();
        // The pre-increment makes this a run number the window has not shown yet, which the tests
        // expect to replay the whole sequence.
        m_window->Publish(m_published, ++m_runNumber);
        return true;
    }
    // Countdown by hand until the picture changes; the tick it changed on.
    int CountdownUntilTheSkyChanges()
    {
        const QString before = Sky();
        // The loop also stops when Timer1 stops, so it cannot tick past the end of the countdown
        // if the picture never changes.
        while (Sky() == before && Running("Timer1"))
            m_window->Timer1_Timer();
        // Ticks are counted from the clock, not from loop turns, so a real timer tick that slipped
        // in between still counts.
        return CountdownTicks();
    }

private slots:
    void initTestCase()
    {
        const auto run =
            RunAnalysis(testing_designs::ReferenceDesign(), testing_designs::ReferenceMotor());
        // Every later test depends on this result, so the whole case stops if the analysis fails.
        QVERIFY(run.has_value());
        m_published = run->Result;
    }

    void init()
    {
        m_runNumber = 1;
        // A new window for every test, so no sequence state leaks from one test into the next.
        m_window = new Simulator;
        m_window->Publish(m_published, m_runNumber);
    }

    void cleanup() { delete m_window; }

    void geometry_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("pixels");
        // Left, top, width, height in twips, each divided by 12.
        QTest::newRow("sky 120,120,2448,4848") << "Image1" << QRect(10, 10, 204, 404);
        QTest::newRow("sprite 1272,4284,120,432") << "Image2" << QRect(106, 357, 10, 36);
        QTest::newRow("engine 3960,960,1092,252") << "Label1" << QRect(330, 80, 91, 21);
        QTest::newRow("length 3960,1200,612,252") << "Label2" << QRect(330, 100, 51, 21);
        QTest::newRow("drag 3960,2640,612,252") << "Label13" << QRect(330, 220, 51, 21);
        QTest::newRow("altitude 3960,3360,612,252") << "Label8" << QRect(330, 280, 51, 21);
        QTest::newRow("name 3840,240,1212,252") << "Label10" << QRect(320, 20, 101, 21);
        QTest::newRow("advice 3000,3960,2052,972") << "Label12" << QRect(250, 330, 171, 81);
    }
    void geometry()
    {
        QFETCH(QString, control);
        QFETCH(QRect, pixels);
        QCOMPARE(Control<QWidget>(control)->geometry(), pixels);
        // Size and title are checked in every row as well; they do not depend on the control under
        // test.
        QCOMPARE(m_window->size(), QSize(461, 429));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Altivane"));
    }

    void fontsFollowTheDisplay()
    {
        // 10.5 and 7.5 points on a display of 120 pixels per inch; the table's 12 and 10 elsewhere.
        const bool designGrid = ScreenTwipsPerPixel(m_window->screen()).X == DesignTwipsPerPixel;
        QCOMPARE(Control(QStringLiteral("Label2"))->font().pointSizeF(), designGrid ? 10.5 : 12.0);
        QCOMPARE(Control(QStringLiteral("Label12"))->font().pointSizeF(), designGrid ? 7.5 : 10.0);
    }

    void beforeTheFirstSequenceTheSkySaysThree()
    {
        // Right after publishing and before any activation, the sky shows "3", the advice is empty
        // and neither timer runs.
        QCOMPARE(Sky(), QStringLiteral("3"));
        QVERIFY(Shown(2).isEmpty());
        QVERIFY(!Running("Timer1"));
        QVERIFY(!Running("Timer2"));
    }

    void labels_data()
    {
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("number");
        // The reference design's published figures.
        QTest::newRow("engine") << 1 << "C6-5" << "使用ｴﾝｼﾞﾝ" << false;
        // The published figures are shown in the display's units and precision: 37.0 cm becomes
        // 370 mm, and 0.05956 kg becomes 59.6 g.
        QTest::newRow("total length 37.0 cm") << 2 << "370" << "全長 [mm]" << true;
        QTest::newRow("diameter") << 3 << "24.8" << "直径 [mm]" << true;
        QTest::newRow("average mass 0.05956 kg") << 4 << "59.6" << "平均重量 [g]" << true;
        QTest::newRow("centre of gravity as hung") << 5 << "290" << "重心位置 [mm]" << true;
        QTest::newRow("centre of pressure 31.126 cm") << 6 << "311.3" << "圧力中心 [mm]" << true;
        // Stability and drag are rounded to one decimal, so 0.857 becomes "0.9" and 0.672989
        // becomes "0.7".
        QTest::newRow("stability 0.857") << 7 << "0.9" << "安定比" << true;
        QTest::newRow("drag 0.672989") << 13 << "0.7" << "抗力係数" << true;
        QTest::newRow("name") << 10 << "基準ロケット" << "名称" << false;
        QTest::newRow("designer") << 11 << "Altivane" << "設計者" << false;
        // Altitude and speed stay empty until the sequence ends; the flight test checks them
        // afterwards.
        QTest::newRow("altitude waits") << 8 << "" << "到達高度 [m]" << true;
        QTest::newRow("speed waits") << 9 << "" << "獲得速度 [m/sec]" << true;
    }
    void labels()
    {
        QFETCH(int, label);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(bool, number);
        // The window is activated before reading, so this is what the display shows once its
        // sequence has started.
        QVERIFY(Activate());
        auto *control = Control(QStringLiteral("Label%1").arg(label));
        QCOMPARE(control->text(), text);
        QCOMPARE(control->accessibleName(), text);
        QCOMPARE(control->accessibleDescription(), caption);
        // Rows marked as numbers must be right-aligned; the name, designer and engine must not be.
        QCOMPARE(bool(control->alignment() & Qt::AlignRight), number);
        QCOMPARE(control->palette().color(QPalette::WindowText), QColor(Qt::white));
        // The labels paint white text without filling their own background, so the picture behind
        // them shows through.
        QVERIFY(!control->autoFillBackground());
    }

    void sequenceCountsDownRisesAndShowsTheFlight()
    {
        QVERIFY(Activate());
        QVERIFY(Running("Timer1"));
        QVERIFY(!Running("Timer2"));
        QCOMPARE(SpriteY(), 357); // 4284 twips
        QVERIFY(altivane::testing::SaveShot(m_window, QStringLiteral("simulator_3")));

        // The countdown changes the picture at ticks 19, 38 and 59; each call continues from where
        // the previous one stopped.
        QCOMPARE(CountdownUntilTheSkyChanges(), 19);
        QCOMPARE(Sky(), QStringLiteral("2"));
        QCOMPARE(CountdownUntilTheSkyChanges(), 38);
        QCOMPARE(Sky(), QStringLiteral("1"));
        QCOMPARE(CountdownUntilTheSkyChanges(), 59);
        QCOMPARE(Sky(), QStringLiteral("FIRE!!"));
        // After "FIRE!!" the countdown timer has stopped and the rise timer runs, while the sprite
        // is still at rest.
        QVERIFY(!Running("Timer1"));
        QVERIFY(Running("Timer2"));
        QCOMPARE(SpriteY(), 357);
        QVERIFY(altivane::testing::SaveShot(m_window, QStringLiteral("simulator_fire")));

        // Zero means the clear sky has not been seen yet; only the first rise tick that clears it
        // is recorded.
        int clearSkyAt = 0;
        while (Running("Timer2")) {
            // Checked before every rise tick, including the last, so the figures and the advice
            // may appear only once Timer2 has stopped.
            QVERIFY2(Shown(8).isEmpty() && Shown(12).isEmpty(), "the flight figures wait for the end");
            m_window->Timer2_Timer();
            if (clearSkyAt == 0 && Sky().isEmpty())
                clearSkyAt = RiseTicks();
        }
        QCOMPARE(clearSkyAt, 21);  // the clock passes 800
        QCOMPARE(RiseTicks(), 56); // 110, 108, ..., 0
        QCOMPARE(SpriteY(), 100);  // 4284 - 3080 = 1204 twips, 100.3 pixels
        QCOMPARE(Shown(8), QStringLiteral("366"));
        QCOMPARE(Shown(9), QStringLiteral("119.5"));
        // The advice is stored as UTF-8 bytes and must reach Label12 unchanged; the next
        // comparison pins the actual text.
        QCOMPARE(Shown(12), QString::fromUtf8(m_published.Advice.data(), qsizetype(m_published.Advice.size())));
        QCOMPARE(Shown(12), QStringLiteral("　全長とボディー直径の関係は良好です。"
                                           "重心と圧力中心が理想的な位置にあるので、良好な飛行が期待できます。"));
        QVERIFY(Control(QStringLiteral("Label12"))->wordWrap());
        QVERIFY(altivane::testing::SaveShot(m_window, QStringLiteral("simulator_end")));
    }

    void activatingAgainDoesNotReplayButANewRunDoes()
    {
        QVERIFY(Activate());
        // Runs the whole sequence by hand: the countdown while Timer1 runs, then the rise while
        // Timer2 runs.
        while (Running("Timer1") || Running("Timer2"))
            Running("Timer1") ? m_window->Timer1_Timer() : m_window->Timer2_Timer();
        QCOMPARE(State().ShownRunNumber, 1);

        m_main.show();
        m_main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_main));
        // Reactivating without a new publication must leave the finished picture alone: no
        // restart, with the altitude and the raised sprite kept.
        QVERIFY(Activate());
        QCOMPARE(State().ShownRunNumber, 1);
        QVERIFY(!Running("Timer1"));
        QCOMPARE(Shown(8), QStringLiteral("366"));
        QCOMPARE(SpriteY(), 100);

        QVERIFY(PublishNextRun());
        QVERIFY(Activate());
        // A new run number restarts everything: the countdown, the "3", the sprite at rest and the
        // empty altitude.
        QCOMPARE(State().ShownRunNumber, 2);
        QVERIFY(Running("Timer1"));
        QCOMPARE(Sky(), QStringLiteral("3"));
        QCOMPARE(SpriteY(), 357);
        QVERIFY(Shown(8).isEmpty());
    }

    void launchSoundComesFromTheDataFolder()
    {
        QVERIFY(Activate());
        auto *sound = m_window->findChild<QSoundEffect *>();
        QVERIFY(sound);
        // The sound's source must be Fire.wav resolved through DataFile, as a local file URL.
        QCOMPARE(sound->source(), QUrl::fromLocalFile(DataFile(QStringLiteral("Fire.wav"))));
    }

    void timersTickAtTheCoarseClock()
    {
        // Both timers tick at a 55 ms interval.
        QCOMPARE(Control<QTimer>(QStringLiteral("Timer1"))->interval(), 55);
        QCOMPARE(Control<QTimer>(QStringLiteral("Timer2"))->interval(), 55);
        // Left to the event loop, "2" comes after 19 ticks of about 55 ms.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(Activate());
        QTRY_COMPARE_WITH_TIMEOUT(Sky(), QStringLiteral("2"), 5000);
        // The lower bound is 19 ticks of 50 ms (950 ms), which leaves 5 ms of slack a tick under
        // the 55 ms interval.
        QVERIFY2(clock.elapsed() >= 19 * 50, qPrintable(QString::number(clock.elapsed())));
        // The rise timer is wired too: run the countdown out by hand and wait for the sprite to move.
        while (Running("Timer1"))
            m_window->Timer1_Timer();
        // Only the event loop moves the sprite here, so this proves that Timer2's timeout is
        // connected.
        QTRY_VERIFY_WITH_TIMEOUT(SpriteY() < 357, 2000);
    }

    void closingDestroysTheWindowButHandsOverTheState()
    {
        QVERIFY(Activate());
        // Five countdown ticks, so the window closes in the middle of a sequence.
        for (int i = 0; i < 5; ++i)
            m_window->Timer1_Timer();
        std::optional<LaunchState> left;
        // The lambda writes into the local optional by reference; the connection lives only as
        // long as the window.
        connect(m_window, &Simulator::Closing, this, [&left](const LaunchState &state) { left = state; });
        QVERIFY(m_window->close());
        // Deletion happens later through the event loop, so the test polls until the QPointer
        // clears.
        QTRY_VERIFY(m_window.isNull());
        QVERIFY(left);
        QCOMPARE(left->ShownRunNumber, 1);
        // 110 twips is the rise step for the reference design's 366 m altitude.
        QCOMPARE(left->RiseStep, 110);

        // A fresh window given that state does not replay the same run; the next run it plays it all.
        m_window = new Simulator(*left);
        m_window->Publish(m_published, m_runNumber);
        QVERIFY(Activate());
        QVERIFY(!Running("Timer1"));
        QVERIFY(PublishNextRun());
        QVERIFY(Activate());
        QVERIFY(Running("Timer1"));
        // The next run starts the sequence clock from 10 again, not from where the closed window
        // left it.
        QCOMPARE(State().SequenceClock, 10);
        QCOMPARE(State().ShownRunNumber, 2);
    }

    // An altitude of 0 keeps the rise step from before, also across a closed window.
    void aGroundedRunKeepsTheRiseStepTheClosedWindowLeft()
    {
        QVERIFY(Activate());
        // A default state, overwritten by whatever Closing hands over.
        LaunchState left;
        connect(m_window, &Simulator::Closing, this, [&left](const LaunchState &state) { left = state; });
        QVERIFY(m_window->close());
        QTRY_VERIFY(m_window.isNull());

        SimulationResult grounded = m_published;
        grounded.Altitude = 0;
        m_window = new Simulator(left);
        // Run 2 with altitude 0, published to a window seeded with the old state.
        m_window->Publish(grounded, ++m_runNumber);
        QVERIFY(Activate());
        // The zero altitude leaves the previous 110-twip rise step in place.
        QCOMPARE(State().RiseStep, 110);
    }
};

ALTIVANE_TEST_MAIN(SimulatorTest)
#include "simulator_test.moc"
