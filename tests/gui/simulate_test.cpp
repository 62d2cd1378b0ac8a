// The simulation button of the main window: the run, its two messages, and the launch display it opens.

#include "app/mainwindow.h"
#include "windows/simulator.h"
#include "fakes.h"
#include "guitest.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace altivane;
using altivane::testing::AnswerNextMessageBox;
using altivane::testing::SeenMessage;

class SimulateTest : public QObject
{
    Q_OBJECT

private:
    altivane::testing::RecordingAssociation m_association;
    altivane::testing::ScriptedDialog m_dialog;
    std::unique_ptr<Main> m_window;

    Simulator *Display() const { return m_window->findChild<Simulator *>(); }
    QString Shown(const char *label) const
    {
        return Display()->findChild<QLabel *>(QString::fromLatin1(label))->text();
    }
    QString Sky() const { return testing::Sky(Display()); }
    bool Running(const char *timer) const { return testing::Running(Display(), timer); }

    // Pressed from code: a synthetic mouse click would re-activate the main window after the display took over.
    void PressSimulate() { m_window->findChild<QAbstractButton *>(QStringLiteral("Simulate"))->click(); }

    // The display shown by the run becomes the active window (the main window's own activation
    // also counts as the display's for QWindow, so ask the widget).
    bool DisplayActive()
    {
        if (!Display())
            return false;
        return QTest::qWaitFor([this] { return Display()->isActiveWindow(); }, 5000);
    }

    // Drives the countdown to its hand-over and returns the tick on which each picture appeared.
    // Ticks are counted on the sequence clock (10 at the start, +10 a tick), so a real timer tick
    // that slips in while the test waits is counted too.
    QStringList CountDown()
    {
        QStringList changes;
        QString sky = Sky();
        while (Running("Timer1") && changes.size() < 5) {
            Display()->Timer1_Timer();
            if (Sky() != sky)
                changes << QStringLiteral("%1:%2").arg((Display()->State().SequenceClock - 10) / 10).arg(sky = Sky());
        }
        return changes;
    }

private slots:
    void init()
    {
        m_dialog = {};
        m_window = std::make_unique<Main>(m_association, m_dialog);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // The reference design, read from its design file like a user's.
        m_window->OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn"));
    }
    void cleanup() { m_window.reset(); }

    void referenceDesignFliesTo366Metres()
    {
        PressSimulate();
        QVERIFY(DisplayActive());
        QCOMPARE(m_window->RunNumber(), 1);
        const QStringList summary = {Shown("Label1"), Shown("Label2"), Shown("Label3"), Shown("Label4"), Shown("Label5"),
                                     Shown("Label6"), Shown("Label7"), Shown("Label13")};
        QCOMPARE(summary, (QStringList{"C6-5", "370", "24.8", "59.6", "290", "311.3", "0.9", "0.7"}));
        QVERIFY(Shown("Label8").isEmpty());
        QCOMPARE(Sky(), QStringLiteral("3"));
        QVERIFY(altivane::testing::SaveShot(Display(), QStringLiteral("launch_display_from_main_3")));

        QCOMPARE(CountDown(), (QStringList{"19:2", "38:1", "59:FIRE!!"}));
        const int startY = Display()->findChild<QLabel *>(QStringLiteral("Image2"))->y();
        const auto risingTicks = [this] { return (Display()->State().SequenceClock - 600) / 10; };
        while (Running("Timer2") && risingTicks() < 100) {
            Display()->Timer2_Timer();
            if (risingTicks() == 20)
                QCOMPARE(Sky(), QStringLiteral("FIRE!!"));
            if (risingTicks() == 21)
                QCOMPARE(Sky(), QString());
        }
        QCOMPARE(risingTicks(), 56);
        QCOMPARE(startY - Display()->findChild<QLabel *>(QStringLiteral("Image2"))->y(), 3080 / 12 + 1); // 357 → 100 px
        QCOMPARE(Shown("Label8"), QStringLiteral("366"));
        QCOMPARE(Shown("Label9"), QStringLiteral("119.5"));
        QCOMPARE(Shown("Label12"), QStringLiteral("　全長とボディー直径の関係は良好です。"
                                                  "重心と圧力中心が理想的な位置にあるので、良好な飛行が期待できます。"));
        QVERIFY(altivane::testing::SaveShot(Display(), QStringLiteral("launch_display_from_main_end")));

        // Back to the designer and to the display again: the sequence does not replay.
        m_window->activateWindow();
        QTRY_VERIFY(m_window->isActiveWindow());
        Display()->activateWindow();
        QVERIFY(DisplayActive());
        QVERIFY(!Running("Timer1"));
        QCOMPARE(Shown("Label8"), QStringLiteral("366"));
    }

    void failedRunsPublishNothingAndLeaveTheDisplayHidden_data()
    {
        QTest::addColumn<QString>("box");    // the method box to clear, or a text box to spoil
        QTest::addColumn<QString>("message");
        QTest::newRow("no method") << "Check1" << "「方法」のチェックボックスのどちらかをチェックして下さい。";
        QTest::newRow("bad number") << "Text3" << "数値を半角英数字で入力して下さい";
        QTest::newRow("empty lug length") << "Text4" << "数値を半角英数字で入力して下さい";
    }
    void failedRunsPublishNothingAndLeaveTheDisplayHidden()
    {
        QFETCH(QString, box);
        QFETCH(QString, message);
        PressSimulate();
        QVERIFY(DisplayActive());
        const SimulationResult first = m_window->Published();

        if (auto *check = m_window->findChild<QCheckBox *>(box))
            check->setChecked(false);
        else
            m_window->findChild<QLineEdit *>(box)->setText(box == QLatin1String("Text4") ? QString() : QStringLiteral("２４.８"));
        SeenMessage seen;
        AnswerNextMessageBox(QMessageBox::Ok, &seen);
        PressSimulate();
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("エラー"));
        QCOMPARE(seen.text, message);
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(Display()->isHidden());
        QCOMPARE(m_window->Published(), first);
    }

    void closingDuringTheCountdownGivesAFreshWindowNextTime()
    {
        PressSimulate();
        QVERIFY(DisplayActive());
        while (Display()->State().SequenceClock < 250)
            Display()->Timer1_Timer();
        QCOMPARE(Sky(), QStringLiteral("2"));
        QPointer<Simulator> first = Display();
        first->close();
        QTRY_VERIFY(!first);

        m_window->activateWindow();
        QTRY_VERIFY(m_window->isActiveWindow());
        PressSimulate();
        QVERIFY(DisplayActive());
        QCOMPARE(m_window->RunNumber(), 2);
        QCOMPARE(Display()->State().ShownRunNumber, 2); // the closed display's count carried over
        QCOMPARE(Sky(), QStringLiteral("3"));
        QCOMPARE(CountDown(), (QStringList{"19:2", "38:1", "59:FIRE!!"}));
    }
};

ALTIVANE_TEST_MAIN(SimulateTest)
#include "simulate_test.moc"
