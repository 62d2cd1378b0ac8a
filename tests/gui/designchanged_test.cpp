// The main window's one "design changed" signal: each user action emits it once, and a listener
// reading the design at that moment sees the action's final state.

#include "app/mainwindow.h"
#include "fakes.h"
#include "guitest.h"

#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace altivane;

class DesignChangedTest : public QObject
{
    Q_OBJECT

private:
    altivane::testing::RecordingAssociation m_association;
    altivane::testing::ScriptedDialog m_dialog;

private slots:
    void eachUserActionEmitsOnceWithItsFinalState()
    {
        Main window(m_association, m_dialog);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Looks a widget up by object name. A missing one aborts the whole run with qFatal,
        // because the casts below would otherwise dereference null.
        const auto control = [&window](const char *name) {
            auto *widget = window.findChild<QWidget *>(QString::fromLatin1(name));
            if (!widget)
                qFatal("no control %s", name);
            return widget;
        };
        // Types a designation into Combo2's editor, then clicks Command1 to confirm it.
        const auto confirm = [&](const char *designation) {
            static_cast<QComboBox *>(control("Combo2"))->lineEdit()->setText(QString::fromLatin1(designation));
            QTest::mouseClick(control("Command1"), Qt::LeftButton);
        };
        // This runs before the listener is connected, so its own emissions are never counted.
        confirm("C6-5"); // so that confirming another motor below changes the figures

        // What the listener saw when the signal came.
        RocketDesign seenDesign;
        EngineFigureTexts seenEngine;
        int emitted = 0;
        // The listener copies the design and figures at the moment of emission. Comparing them
        // with the state after the action shows the signal came only after the last change.
        connect(&window, &Main::DesignChanged, this, [&] {
            ++emitted;
            seenDesign = window.Design();
            seenEngine = window.EngineFigures();
        });

        struct Action {
            const char *name;
            std::function<void()> act;
            // How many emissions the action must cause.
            int emissions;
        };
        // The order matters. "method 1 ticked" follows the tick of method 2. "same motor confirmed
        // again" repeats D12-5, which the step before confirmed; a repeat that changes nothing
        // must emit nothing.
        const Action actions[] = {
            {"keystroke", [&] { QTest::keyClick(control("Text3"), Qt::Key_2); }, 1},
            {"fin count from the list", [&] { static_cast<QComboBox *>(control("Combo1"))->setCurrentIndex(1); }, 1},
            {"tip shape", [&] { QTest::mouseClick(control("Option1(2)"), Qt::LeftButton); }, 1},
            {"method 2 ticked", [&] { QTest::mouseClick(control("Check2"), Qt::LeftButton); }, 1},
            {"method 1 ticked, clearing method 2", [&] { QTest::mouseClick(control("Check1"), Qt::LeftButton); }, 1},
            {"another motor confirmed", [&] { confirm("D12-5"); }, 2}, // the typed designation, then the figures
            {"same motor confirmed again", [&] { QTest::mouseClick(control("Command1"), Qt::LeftButton); }, 0},
            {"open", [&] { window.OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn")); }, 1},
            {"new", [&] {
                 altivane::testing::SeenMessage seen;
                 // New asks for confirmation, and the scripted answer is Yes.
                 altivane::testing::AnswerNextMessageBox(QMessageBox::Yes, &seen);
                 window.findChild<QAction *>(QStringLiteral("新規"))->trigger();
             }, 1},
        };
        for (const Action &action : actions) {
            // The count is reset before each action. The seen values are checked only when
            // something was emitted, because otherwise they still hold the previous action's
            // state.
            emitted = 0;
            action.act();
            QVERIFY2(emitted == action.emissions, action.name);
            if (emitted > 0) {
                QVERIFY2(seenDesign == window.Design(), action.name);
                QVERIFY2(seenEngine == window.EngineFigures(), action.name);
            }
        }

        // Spot checks that the listener saw the finished state, not a step on the way.
        QSignalSpy spy(&window, &Main::DesignChanged);
        QTest::mouseClick(control("Check2"), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        // Method 1 was ticked last, so this click must tick method 2 and clear method 1 in the
        // state the listener saw.
        QVERIFY(seenDesign.Method2Ticked && !seenDesign.Method1Ticked);
        window.OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn"));
        // These values come from reference.avn, so the listener saw the opened file and not the
        // design before it.
        QCOMPARE(seenDesign.BodyDiameter, std::string("24.8"));
        QCOMPARE(seenEngine.TotalImpulse, std::string("10"));
        QVERIFY(altivane::testing::SaveShot(&window, QStringLiteral("design_changed_main")));
    }
};

ALTIVANE_TEST_MAIN(DesignChangedTest)
#include "designchanged_test.moc"
