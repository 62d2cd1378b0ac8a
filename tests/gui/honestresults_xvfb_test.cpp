// What the main window tells the user about a run: the motor the figures belong to, and after a
// failed run the reason below the message and the keyboard in the field to blame (focus needs a
// real X server).

#include "app/mainwindow.h"
#include "windows/simulator.h"
#include "fakes.h"
#include "guitest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

using namespace altivane;
using altivane::testing::AnswerNextMessageBox;
using altivane::testing::SeenMessage;

// Each test gets a new main window from init and loses it in cleanup. The association and dialog
// fakes belong to the test object, so they outlive each window and are handed to every new one.
class HonestResultsTest : public QObject
{
    Q_OBJECT

private:
    altivane::testing::RecordingAssociation m_association;
    altivane::testing::ScriptedDialog m_dialog;
    std::unique_ptr<Main> m_window;

    // Controls are looked up by object name. If no child has that name, findChild returns null.
    QComboBox *Engine() const { return m_window->findChild<QComboBox *>(QStringLiteral("Combo2")); }
    QLineEdit *Box(const QString &name) const { return m_window->findChild<QLineEdit *>(name); }
    void PressSimulate() { m_window->findChild<QAbstractButton *>(QStringLiteral("Simulate"))->click(); }

private slots:
    // Skipping in init skips every test off the xcb platform. The window is then never made, and
    // cleanup has nothing to destroy.
    void init()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("focus after the message box needs a real X server");
        m_window = std::make_unique<Main>(m_association, m_dialog);
        m_window->show();
        m_window->activateWindow();
        // The window must be active, because the tests read keyboard focus and which window is
        // active after a message box.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    // Destroying the window after each row means every row starts from a new window.
    void cleanup() { m_window.reset(); }

    // The confirm finds no row for these texts and keeps C6-5's figures; the run uses them, so
    // the result names C6-5, not what the drop-down shows.
    void resultNamesTheMotorWhoseFiguresItUsed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("other-unknown-motor") << QStringLiteral("C6-9");
        // The lower-case row shows that matching is case-sensitive, and the cleared row confirms
        // an empty text.
        QTest::newRow("lower-case") << QStringLiteral("c6-5");
        QTest::newRow("cleared") << QString();
    }
    void resultNamesTheMotorWhoseFiguresItUsed()
    {
        QFETCH(QString, typed);
        m_window->OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn")); // confirms C6-5
        Engine()->setEditText(typed);
        // Confirming a text with no catalogue row keeps the figures of the last confirmed motor.
        // The total impulse label therefore still reads 10, as it did after the reference design
        // was opened.
        m_window->findChild<QAbstractButton *>(QStringLiteral("Command1"))->click();
        QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("10"));
        PressSimulate();
        QCOMPARE(m_window->Published().EngineType, std::string("C6-5"));
        QCOMPARE(m_window->Published().Altitude, 366);
        auto *display = m_window->findChild<Simulator *>();
        // Activation goes through the window system, so the check polls until the simulator window
        // becomes active.
        QTRY_VERIFY(display->isActiveWindow());
        QCOMPARE(display->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("C6-5"));
    }

    // A text that names no catalogue row is marked, and says whose figures are shown; nothing else changes.
    void unknownMotorIsMarked()
    {
        m_window->OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn")); // confirms C6-5
        // The colour is read afresh on each call, because the palette of the line edit changes as
        // its text changes.
        const auto textColour = [this] { return Engine()->lineEdit()->palette().color(QPalette::Text); };
        const QColor normal = textColour();
        QVERIFY(Engine()->toolTip().isEmpty());
        for (const QString &typed : {QStringLiteral("C6-9"), QStringLiteral("c6-5"), QString()}) {
            Engine()->setEditText(typed);
            QCOMPARE(textColour(), QColor(0xc0, 0, 0));
            QCOMPARE(Engine()->toolTip(), QStringLiteral("一覧にないエンジンです。表示中の数値は、最後に決定したエンジン「C6-5」のものです。"));
            QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("10"));
        }
        QVERIFY(altivane::testing::SaveShot(m_window.get(), QStringLiteral("unknown_motor_marked")));
        // D12-5 is a catalogue row, so typing it returns the normal colour and clears the tooltip
        // without any confirm.
        Engine()->setEditText(QStringLiteral("D12-5"));
        QCOMPARE(textColour(), normal);
        QVERIFY(Engine()->toolTip().isEmpty());
    }

    void failedRunSaysWhyAndSelectsTheField_data()
    {
        QTest::addColumn<QString>("box");   // the text box spoilt, or "" for a motor never confirmed
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("focused");
        // Each row gives the text box to spoil, the text to put in it, the reason expected under
        // the message, and the control expected to hold focus afterwards.
        QTest::newRow("full-width-digits") << "Text3" << "７０" << "ボディーチューブ 直径 (db) の「７０」は半角の数値として読めません"
                                           << "Text3";
        QTest::newRow("zero-diameter") << "Text3" << "0" << "ボディーチューブ 直径 (db) が 0 のため計算できません" << "Text3";
        QTest::newRow("empty-fin-span") << "Text12" << "" << "尾翼 s が空欄です" << "Text12";
        QTest::newRow("no-motor") << "" << "" << "エンジンが決定されていません" << "Combo2";
    }
    void failedRunSaysWhyAndSelectsTheField()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QFETCH(QString, focused);
        if (box.isEmpty()) {
            // The reference design naming a motor the catalogue lacks: nothing was ever confirmed.
            QFile reference(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn"));
            QVERIFY(reference.open(QIODevice::ReadOnly));
            QTemporaryDir dir;
            QFile unknown(dir.filePath(QStringLiteral("unknown.avn")));
            QVERIFY(unknown.open(QIODevice::WriteOnly));
            // Only the quoted designation is swapped, so the file names C6-9. The temporary folder
            // is removed at the end of this block, after OpenDesignFile has read the file.
            unknown.write(reference.readAll().replace("\"C6-5\"", "\"C6-9\""));
            unknown.close();
            m_window->OpenDesignFile(unknown.fileName());
        } else {
            m_window->OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn"));
            Box(box)->setText(text);
        }
        // Focus is placed on the button first, so a later focus on the field shows that the failed
        // run moved it there.
        m_window->findChild<QAbstractButton *>(QStringLiteral("Simulate"))->setFocus();
        SeenMessage seen;
        // The answer is arranged before the press, because the message box appears during the
        // click.
        AnswerNextMessageBox(QMessageBox::Ok, &seen);
        PressSimulate();
        QVERIFY(seen.shown);
        // The headline is the same for every row, and only the informative text names the reason.
        QCOMPARE(seen.text, QStringLiteral("数値を半角英数字で入力して下さい"));
        QCOMPARE(seen.informativeText, reason);
        QVERIFY(altivane::testing::SaveShot(m_window.get(), QStringLiteral("failed_run_focus_%1").arg(QTest::currentDataTag())));

        QWidget *control = m_window->findChild<QWidget *>(focused);
        // For the motor drop-down, the focus may land on its inner line edit, which is why
        // isAncestorOf is accepted. The check polls because focus returns only after the message
        // box closes.
        QTRY_VERIFY(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
        const QLineEdit *edit = focused == QLatin1String("Combo2") ? Engine()->lineEdit() : Box(focused);
        // The whole text must be selected. For the empty fin span, both the selection and the text
        // are empty, so they are equal.
        QCOMPARE(edit->selectedText(), edit->text());
        // Typing replaces the bad text.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("24.8"));
        QCOMPARE(edit->text(), QStringLiteral("24.8"));
    }
};

ALTIVANE_TEST_MAIN(HonestResultsTest)
#include "honestresults_xvfb_test.moc"
