// Focus order on a real X server: leaving the engine drop-down confirms the motor before the
// control that takes the focus acts. And what the screen shows when the text boxes and the menu
// bar show the pixels they kept from their last paint.

#include "app/fileassociation.h"
#include "app/mainwindow.h"
#include "fakes.h"
#include "guitest.h"
#include "widgets/textwidgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace altivane;

class MainWindowFocusTest : public QObject
{
    Q_OBJECT

private:
    altivane::testing::RecordingAssociation m_association;
    altivane::testing::ScriptedDialog m_dialog;
    std::unique_ptr<Main> m_window;

    QComboBox *Engine() const { return testing::Control<QComboBox>(m_window.get(), QStringLiteral("Combo2")); }
    QWidget *Control(const char *name) const { return testing::Control(m_window.get(), QString::fromLatin1(name)); }
    QString Impulse() const { return testing::Control<QLabel>(m_window.get(), QStringLiteral("Label3"))->text(); }

    void TypeDesignation(const QString &text)
    {
        Engine()->setFocus();
        QTRY_VERIFY(Engine()->hasFocus());
        QTest::keyClicks(Engine(), text);
    }

private slots:
    void init()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("focus order needs a real X server");
        m_window = std::make_unique<Main>(m_association, m_dialog);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void tabOutOfTheDropDownConfirms()
    {
        TypeDesignation(QStringLiteral("C6-5"));
        QVERIFY(Impulse().isEmpty());
        QTest::keyClick(Engine(), Qt::Key_Tab);
        QCOMPARE(Impulse(), QStringLiteral("10"));
        QCOMPARE(m_window->EngineFigures().EngineMass, std::string("25.8"));
        QCOMPARE(m_window->EngineFigures().DelayTime, std::string("5"));
        QVERIFY(Control("Command1")->hasFocus()); // Tab order: Combo2, then Command1
    }

    void clickingSimulateConfirmsFirst()
    {
        // The reference design with another motor confirmed; then C6-5 typed and Simulate clicked
        // straight from the drop-down: the run must fly on C6-5 (366 m), not on D12-3.
        m_window->OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn"));
        Engine()->setEditText(QStringLiteral("D12-3"));
        static_cast<QAbstractButton *>(Control("Command1"))->click();
        QCOMPARE(Impulse(), QStringLiteral("20"));
        Engine()->clearEditText();
        TypeDesignation(QStringLiteral("C6-5"));
        altivane::testing::SeenMessage unexpected;
        altivane::testing::AnswerNextMessageBox(QMessageBox::Ok, &unexpected);
        QTest::mouseClick(Control("Simulate"), Qt::LeftButton);
        QVERIFY2(!unexpected.shown, qPrintable(unexpected.text));
        QCOMPARE(Impulse(), QStringLiteral("10"));
        QCOMPARE(m_window->RunNumber(), 1);
        QCOMPARE(m_window->Published().Altitude, 366);
        QVERIFY(altivane::testing::SaveShot(m_window.get(), QStringLiteral("main_window_on_x")));
    }

    void clickingConfirmFromTheDropDownConfirmsTwice()
    {
        TypeDesignation(QStringLiteral("B4-6"));
        QSignalSpy confirmed(m_window.get(), &Main::EngineConfirmed);
        QTest::mouseClick(Control("Command1"), Qt::LeftButton);
        QCOMPARE(confirmed.count(), 2);
        QCOMPARE(Impulse(), QStringLiteral("5"));
        QCOMPARE(m_window->EngineFigures().EngineMass, std::string("21"));
    }

    void choosingFromTheListAloneConfirmsNothing()
    {
        Engine()->setFocus();
        QTRY_VERIFY(Engine()->hasFocus());
        QSignalSpy confirmed(m_window.get(), &Main::EngineConfirmed);
        Engine()->showPopup();
        QTest::qWait(50);
        Engine()->hidePopup();
        Engine()->setCurrentIndex(Engine()->findText(QStringLiteral("C6-5")));
        QCOMPARE(confirmed.count(), 0);
        QVERIFY(Impulse().isEmpty());
    }

    void menuShortcutsReachTheirItems()
    {
        QAction *exit = m_window->findChild<QAction *>(QStringLiteral("終了"));
        QSignalSpy triggered(exit, &QAction::triggered);
        TypeDesignation(QStringLiteral("C6"));
        QTest::keyClick(m_window.get(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 1);
    }

    // On the screen (the window's own pixels on the X server), a repaint from kept pixels shows
    // what a repaint where every box and the menu bar paint afresh shows.
    void keptPixelsOnTheScreen()
    {
        m_window->OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn"));
        const auto screen = [&] {
            m_window->repaint();
            return m_window->screen()->grabWindow(m_window->winId()).toImage();
        };
        // Every box and the menu bar changed and back, each change painted: none keeps pixels.
        const QList<TextBox *> boxes = m_window->findChildren<TextBox *>();
        QVERIFY(boxes.size() > 30);
        for (TextBox *box : boxes) {
            const QString text = box->text();
            box->setText(text + QStringLiteral("0"));
            box->repaint();
            box->setText(text);
        }
        QAction *file = m_window->menuBar()->actions().front();
        const QString caption = file->text();
        file->setText(caption + QStringLiteral("!"));
        m_window->menuBar()->repaint();
        file->setText(caption);
        const QImage fresh = screen();
        screen(); // the second paint of the same look: now they keep their pixels
        QCOMPARE(screen(), fresh);
    }
};

ALTIVANE_TEST_MAIN(MainWindowFocusTest)
#include "mainwindow_xvfb_test.moc"
