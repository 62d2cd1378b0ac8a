// The altitude tool windows on a real X server: Ctrl+E and Ctrl+M open them, the engine list has
// the focus first, and leaving it confirms the motor before the control that takes the focus acts.

#include "app/mainwindow.h"
#include "fakes.h"
#include "guitest.h"
#include "windows/measurement.h"
#include "windows/roughestimate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace altivane;

// Each test gets a fresh main window whose rough estimate window init has already opened with
// Ctrl+E and made active; cleanup destroys both.
class ToolWindowsFocusTest : public QObject
{
    Q_OBJECT

private:
    // The fakes are handed to Main by reference and are declared before m_main, so they are
    // destroyed after it.
    altivane::testing::RecordingAssociation m_association;
    altivane::testing::ScriptedDialog m_dialog;
    std::unique_ptr<Main> m_main;
    // Belongs to the main window's object tree: found in init and cleared in cleanup, because
    // resetting m_main destroys it.
    RoughEstimate *m_estimate = nullptr;

    // Looks a child of the estimate window up by object name; yields null when no child of type T
    // has that name.
    template <typename T = QWidget>
    T *Control(const char *name) const
    {
        return m_estimate->findChild<T *>(QString::fromLatin1(name));
    }
    // Texts of Label<first> through Label<last>, both ends included; every one of those labels
    // must exist.
    QStringList Labels(int first, int last) const
    {
        QStringList texts;
        for (int i = first; i <= last; ++i)
            texts << m_estimate->findChild<QLabel *>(QStringLiteral("Label%1").arg(i))->text();
        return texts;
    }
    // Focus arrives through the event loop, so the keys are typed only once the engine list
    // reports it has the focus.
    void TypeDesignation(const QString &text)
    {
        Control<QComboBox>("Combo1")->setFocus();
        QTRY_VERIFY(Control("Combo1")->hasFocus());
        QTest::keyClicks(Control("Combo1"), text);
    }

private slots:
    void init()
    {
        // Offscreen and other platforms don't give real window activation, so the test is skipped
        // there.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("focus order and shortcuts need a real X server");
        m_main = std::make_unique<Main>(m_association, m_dialog);
        m_main->show();
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        // The shortcut is sent only after the main window is active, because it goes to the active
        // window.
        QTest::keyClick(m_main.get(), Qt::Key_E, Qt::ControlModifier);
        m_estimate = m_main->findChild<RoughEstimate *>();
        QVERIFY(m_estimate && m_estimate->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(m_estimate));
    }
    void cleanup()
    {
        // Destroying Main also destroys the estimate window, so the pointer is cleared next.
        m_main.reset();
        m_estimate = nullptr;
    }

    void engineListHasTheFocusFirstAndTabConfirms()
    {
        QTRY_VERIFY(Control("Combo1")->hasFocus());
        QTest::keyClicks(Control("Combo1"), QStringLiteral("A8-5"));
        // Typing alone doesn't confirm the motor, so every figure is still zero.
        QCOMPARE(Labels(1, 5), (QStringList{"0", "0", "0", "0", "0"}));
        QTest::keyClick(Control("Combo1"), Qt::Key_Tab);
        // Tab confirms the motor before the focus moves on to Command1, so the figures are filled
        // in.
        QCOMPARE(Labels(1, 5), (QStringList{"16.2", "3.12", "2.5", "0.32", "5"}));
        QVERIFY(Control("Command1")->hasFocus());
    }

    void choosingAMotorAndPressingCalculateComputesWithIt()
    {
        Control<QLineEdit>("Text1")->setText(QStringLiteral("50"));
        TypeDesignation(QStringLiteral("C6-5"));
        QTest::mouseClick(Control("Command2"), Qt::LeftButton);
        // The click takes the focus from the engine list, which confirms C6-5 before Command2
        // computes with the 50 typed into Text1.
        QCOMPARE(Labels(1, 9), (QStringList{"25.8", "12.48", "10", "1.7", "5", "70", "110", "6", "424"}));
        QVERIFY(altivane::testing::SaveShot(m_estimate, QStringLiteral("roughestimate_on_x")));
    }

    void ctrlMOpensTheMeasurement()
    {
        // The estimate window has held the focus since init, so the main window must be active
        // again before Ctrl+M reaches it.
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        QTest::keyClick(m_main.get(), Qt::Key_M, Qt::ControlModifier);
        auto *measurement = m_main->findChild<Measurement *>();
        QVERIFY(measurement && measurement->isVisible());
        QVERIFY(altivane::testing::SaveShot(measurement, QStringLiteral("measurement_on_x")));
    }
};

ALTIVANE_TEST_MAIN(ToolWindowsFocusTest)
#include "toolwindows_xvfb_test.moc"
