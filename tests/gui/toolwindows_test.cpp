// The two altitude tool windows: their contents, the estimate and the measurement as the user
// sees them, the one error box, and their lifetimes as the main window's Tools menu opens them.

#include "app/mainwindow.h"
#include "design/enginecatalogue.h"
#include "fakes.h"
#include "guitest.h"
#include "windows/measurement.h"
#include "windows/roughestimate.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace altivane;
using altivane::testing::AnswerNextMessageBox;
using altivane::testing::SaveShot;
using altivane::testing::SeenMessage;

namespace {

// Finds a descendant by object name; findChild returns null if none matches, and the callers
// dereference the result straight away.
template <typename T = QWidget>
T *Child(const QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

// The texts of Label<first> through Label<last>, both included; (6, 9) gives the four result
// labels Label6 to Label9.
QStringList Labels(const QWidget *window, int first, int last)
{
    QStringList texts;
    for (int i = first; i <= last; ++i)
        texts << window->findChild<QLabel *>(QStringLiteral("Label%1").arg(i))->text();
    return texts;
}

// Text<number>, counted from 1, so the Measurement fields L, T and A are 1, 2 and 3.
QLineEdit *Field(const QWidget *window, int number)
{
    return window->findChild<QLineEdit *>(QStringLiteral("Text%1").arg(number));
}

void Click(const QWidget *window, const char *button)
{
    // click() emits the button's signals before returning, so the window's handler has run when
    // this call ends.
    Child<QAbstractButton>(window, button)->click();
}

// Clicks a button that should show the input error, and answers it.
SeenMessage ClickExpectingMessage(const QWidget *window, const char *button)
{
    // Filled in by the answer helper with what the box showed; it stays unshown if no box appears.
    SeenMessage seen;
    // Armed before the click so that the box the click opens is answered at once with OK.
    AnswerNextMessageBox(QMessageBox::Ok, &seen);
    Click(window, button);
    return seen;
}

void VerifyInputError(const SeenMessage &seen)
{
    // Every input refusal shares this one box: a fixed title and text, a warning icon and only an
    // OK button.
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("エラー"));
    QCOMPARE(seen.text, QStringLiteral("数値を半角英数字で入力して下さい"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// The estimate window with a motor confirmed through its 決定 button and a mass typed.
void Estimate(const RoughEstimate &window, const QString &designation, const QString &mass)
{
    // Setting the edit text does not pick a list item, so 決定 looks up exactly the text typed,
    // blanks and case included.
    Child<QComboBox>(&window, "Combo1")->setEditText(designation);
    Click(&window, "Command1");
    // The mass is typed after the motor is confirmed; an empty mass leaves the field empty.
    Child<QLineEdit>(&window, "Text1")->setText(mass);
}

// All five engine labels at zero, as a fresh window shows them and as a failed lookup leaves them.
const QStringList FreshEngine{"0", "0", "0", "0", "0"};

} // namespace

class ToolWindowsTest : public QObject
{
    Q_OBJECT

private:
    // Passed to Main in the menu test so the main window can be built without real file
    // associations or dialogs.
    altivane::testing::RecordingAssociation m_association;
    altivane::testing::ScriptedDialog m_dialog;

private slots:
    void roughEstimateStartsWithZeros()
    {
        RoughEstimate window;
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("AVN-「到達高度の概算」"));
        QCOMPARE(window.size(), QSize(350, 368));
        // A fresh estimate window shows zero in all nine result labels and an empty, right-aligned
        // mass field.
        QCOMPARE(Labels(&window, 1, 9), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
        QVERIFY(Child<QLineEdit>(&window, "Text1")->text().isEmpty());
        QCOMPARE(Child<QLineEdit>(&window, "Text1")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

        // On this display (not 120 pixels per inch) the controls keep their design pixels, where the
        // picture draws their captions, and the labels take the fixed 12 points.
        QCOMPARE(Child(&window, "Text1")->geometry(), QRect(140, 160, 41, 22));
        QCOMPARE(Child(&window, "Label3")->geometry(), QRect(114, 82, 31, 21));
        QCOMPARE(Child(&window, "Label9")->geometry(), QRect(141, 312, 51, 21));
        QCOMPARE(Child(&window, "Command3")->geometry(), QRect(240, 330, 81, 21));
        QCOMPARE(Child(&window, "Label9")->font().pointSizeF(), 12.0);

        // The main window's engine list, item for item, with nothing chosen.
        const auto *combo = Child<QComboBox>(&window, "Combo1");
        QVERIFY(combo->currentText().isEmpty());
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QStringList catalogue;
        for (std::string_view item : EngineCatalogue::ListItems())
            catalogue << QString::fromLatin1(item.data(), qsizetype(item.size()));
        // The combo lists the catalogue's items in the same order, with no extra or missing
        // entries, and none is chosen at the start.
        QCOMPARE(items, catalogue);

        // Tab order: Combo1, 決定, the mass, 計算, 閉じる.
        QWidget *at = Child(&window, "Combo1");
        for (const char *next : {"Command1", "Text1", "Command2", "Command3"}) {
            at = at->nextInFocusChain();
            // Skips widgets that take no focus and any that are not direct children of the window,
            // such as the combo box's own inner parts.
            while (at->focusPolicy() == Qt::NoFocus || at->parentWidget() != &window)
                at = at->nextInFocusChain();
            QCOMPARE(at->objectName(), QString::fromLatin1(next));
        }
    }

    void confirmLooksUpTheTextExactly_data()
    {
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QStringList>("engine"); // Label1 .. Label5
        // A designation not in the list is still found when the text matches a row exactly, which
        // fills all five engine labels.
        QTest::newRow("unlisted-A8-5-is-still-a-row") << "A8-5" << QStringList{"16.2", "3.12", "2.5", "0.32", "5"};
        QTest::newRow("C6-5") << "C6-5" << QStringList{"25.8", "12.48", "10", "1.7", "5"};
        // The lookup is exact, so a change of case or a leading blank finds nothing and the labels
        // stay at zero.
        QTest::newRow("lower-case-changes-nothing") << "c6-5" << FreshEngine;
        QTest::newRow("leading-blank-changes-nothing") << " C6-5" << FreshEngine;
    }

    void confirmLooksUpTheTextExactly()
    {
        QFETCH(QString, designation);
        QFETCH(QStringList, engine);
        RoughEstimate window;
        // No mass is typed, since only the engine labels 1 to 5 are compared.
        Estimate(window, designation, QString());
        QCOMPARE(Labels(&window, 1, 5), engine);
    }

    void estimateWritesTheFourResults_data()
    {
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("mass");
        QTest::addColumn<QStringList>("results"); // Label6 .. Label9
        QTest::newRow("C6-5-50g") << "C6-5" << "50" << QStringList{"70", "110", "6", "424"};
        QTest::newRow("A8-3-30g-coast-halves-to-even") << "A8-3" << "30" << QStringList{"45", "49", "2", "57"};
        // The computed speed of -1 is written with its sign, and the later results show 0.
        QTest::newRow("negative-speed-keeps-its-sign") << "1/2A3-2" << "200" << QStringList{"205", "-1", "0", "0"};
        // With no motor confirmed, the engine values stay at zero and the average mass equals the
        // typed mass.
        QTest::newRow("no-motor") << "" << "100" << QStringList{"100", "0", "0", "0"};
    }

    void estimateWritesTheFourResults()
    {
        QFETCH(QString, designation);
        QFETCH(QString, mass);
        QFETCH(QStringList, results);
        RoughEstimate window;
        Estimate(window, designation, mass);
        Click(&window, "Command2");
        QCOMPARE(Labels(&window, 6, 9), results);
    }

    // A failing step leaves its label and the later ones as they were; the earlier ones are new.
    void failureWritesUpToTheFailingStep()
    {
        RoughEstimate window;
        window.show();
        Estimate(window, QStringLiteral("C6-5"), QStringLiteral("50"));
        Click(&window, "Command2");
        // The first, successful calculation sets the baseline results 70, 110, 6 and 424.
        QCOMPARE(Labels(&window, 6, 9), (QStringList{"70", "110", "6", "424"}));

        // -19.56 + (25.8 - 12.48 / 2) is 0: the average mass 0 is written, then the division fails.
        Child<QLineEdit>(&window, "Text1")->setText(QStringLiteral("-19.56"));
        VerifyInputError(ClickExpectingMessage(&window, "Command2"));
        // Only Label6 changes, to 0; Labels 7 to 9 keep the baseline, because the failure comes
        // after the average mass is written.
        QCOMPARE(Labels(&window, 6, 9), (QStringList{"0", "110", "6", "424"}));

        // A blank field, letters, a unit suffix and a very large figure are all refused before
        // Label6 is written again, so the labels stay unchanged.
        for (const QString &mass : {QString(), QStringLiteral("abc"), QStringLiteral("50g"), QStringLiteral("3000000000")}) {
            Child<QLineEdit>(&window, "Text1")->setText(mass);
            VerifyInputError(ClickExpectingMessage(&window, "Command2"));
            QCOMPARE(Labels(&window, 6, 9), (QStringList{"0", "110", "6", "424"}));
        }
        QCOMPARE(Child<QLineEdit>(&window, "Text1")->text(), QStringLiteral("3000000000")); // left as typed
    }

    void measurementStartsEmpty()
    {
        Measurement window;
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("AVN-「到達高度の測定」"));
        // The measurement window has no maximize button.
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window.size(), QSize(473, 319));
        for (const char *name : {"Text1", "Text2", "Text3"}) {
            const auto *box = Child<QLineEdit>(&window, name);
            QVERIFY(box->text().isEmpty());
            QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            // All three fields are right-aligned and take no input-method text.
            QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled));
        }
        QVERIFY(Child<QLabel>(&window, "Label1")->text().isEmpty());
        QCOMPARE(Child(&window, "Picture1")->geometry(), QRect(10, 11, 291, 301));
        QCOMPARE(Child(&window, "Text3")->geometry(), QRect(394, 91, 37, 19));
        QCOMPARE(Child(&window, "Label1")->geometry(), QRect(331, 190, 100, 21));
        QCOMPARE(Child(&window, "Label1")->font().pointSizeF(), 12.0);
    }

    void measurementShowsTheAltitude_data()
    {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("angle");
        QTest::addColumn<QString>("shown");
        // 100 × tan 45° + 1.5 = 101.5.
        QTest::newRow("45-degrees") << "100" << "1.5" << "45" << "101.5";
        // 50 × tan 30° ≈ 28.87, plus 1.6 gives about 30.47, which is shown as 30.5.
        QTest::newRow("30-degrees") << "50" << "1.6" << "30" << "30.5";
        // A whole result is shown without a decimal point, as "100".
        QTest::newRow("whole-metres") << "100" << "0" << "45" << "100";
        // At 0° the tangent is 0, so only the height of 1.5 remains.
        QTest::newRow("level") << "100" << "1.5" << "0" << "1.5";
        // The angle converted to radians is not exactly a right angle, so the tangent is a large
        // negative finite value, shown in exponent form.
        QTest::newRow("90-degrees-large-negative") << "100" << "1.5" << "90" << "-2.287733E+09";
    }

    void measurementShowsTheAltitude()
    {
        QFETCH(QString, distance);
        QFETCH(QString, height);
        QFETCH(QString, angle);
        QFETCH(QString, shown);
        Measurement window;
        Field(&window, 1)->setText(distance);
        Field(&window, 2)->setText(height);
        Field(&window, 3)->setText(angle);
        Click(&window, "Command1");
        QCOMPARE(Child<QLabel>(&window, "Label1")->text(), shown);
    }

    void measurementFailureKeepsTheLastResult()
    {
        Measurement window;
        window.show();
        const QStringList readings{"100", "1.5", "45"};
        // For each field in turn, and for each bad text, a good calculation first shows 101.5
        // again, so the test proves that the failure keeps a result just shown.
        for (int field = 0; field < 3; ++field) {
            for (const QString &bad : {QString(), QStringLiteral("abc")}) {
                for (int i = 0; i < 3; ++i)
                    Field(&window, i + 1)->setText(readings[i]);
                Click(&window, "Command1");
                QCOMPARE(Child<QLabel>(&window, "Label1")->text(), QStringLiteral("101.5"));
                Field(&window, field + 1)->setText(bad);
                VerifyInputError(ClickExpectingMessage(&window, "Command1"));
                QCOMPARE(Child<QLabel>(&window, "Label1")->text(), QStringLiteral("101.5"));
                // The bad text stays in the field as typed.
                QCOMPARE(Field(&window, field + 1)->text(), bad);
            }
        }
    }

    // Like the main window, a refusal says why below the message and puts the keyboard in the field to mend.
    void refusalSaysWhyAndFocusesTheField_data()
    {
        QTest::addColumn<bool>("estimate");
        QTest::addColumn<QStringList>("texts"); // estimate: motor, mass; measurement: L, T, A
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("focused");
        // The reason goes in the box's informative text, and the field named last should get the
        // keyboard focus.
        QTest::newRow("estimate-blank-mass") << true << QStringList{"C6-5", ""} << "本体重量 [g] が空欄です" << "Text1";
        QTest::newRow("estimate-full-width-mass")
            << true << QStringList{"C6-5", "５０"} << "本体重量 [g] の「５０」は半角の数値として読めません" << "Text1";
        // -19.56 + (25.8 - 12.48 / 2) = 0
        QTest::newRow("estimate-zero-average-mass")
            << true << QStringList{"C6-5", "-19.56"} << "平均質量が 0 のため、燃焼終了速度を計算できません" << "Text1";
        QTest::newRow("measure-blank-distance") << false << QStringList{"", "1.5", "45"} << "距離 (L) [m] が空欄です" << "Text1";
        QTest::newRow("measure-height-with-unit")
            << false << QStringList{"100", "1.5m", "45"} << "高さ (T) [m] の「1.5m」は半角の数値として読めません" << "Text2";
        // 1e41 parses as a number, but it is refused once converted to radians.
        QTest::newRow("measure-angle-beyond-single")
            << false << QStringList{"100", "1.5", "1e41"} << "角度をラジアンにした値が大きくなりすぎて計算できません" << "Text3";
    }

    void refusalSaysWhyAndFocusesTheField()
    {
        QFETCH(bool, estimate);
        QFETCH(QStringList, texts);
        QFETCH(QString, reason);
        QFETCH(QString, focused);
        // Owns whichever window the row asks for; both kinds are handled through QWidget.
        std::unique_ptr<QWidget> window;
        if (estimate) {
            auto rough = std::make_unique<RoughEstimate>();
            Estimate(*rough, texts[0], texts[1]);
            window = std::move(rough);
        } else {
            window = std::make_unique<Measurement>();
            for (int i = 0; i < 3; ++i)
                Field(window.get(), i + 1)->setText(texts[i]);
        }
        window->show();
        // Both windows have a Command2; moving the focus there first proves that the refusal moves
        // the focus itself.
        Child(window.get(), "Command2")->setFocus(); // away from the field to blame
        // The estimate calculates with Command2 and the measurement with Command1.
        const SeenMessage seen = ClickExpectingMessage(window.get(), estimate ? "Command2" : "Command1");
        VerifyInputError(seen);
        QCOMPARE(seen.informativeText, reason);
        auto *field = Child<QLineEdit>(window.get(), qPrintable(focused));
        QCOMPARE(window->focusWidget(), field);
        // The field's whole text is selected, so typing replaces it.
        QCOMPARE(field->selectedText(), field->text());
        QVERIFY(SaveShot(window.get(), QStringLiteral("tool_refusal_%1").arg(QString::fromLatin1(QTest::currentDataTag()))));
    }

    // Through the Tools menu: hidden windows come back as they were, destroyed ones start afresh.
    void menuOpensHidesAndRecreates()
    {
        Main main(m_association, m_dialog);
        main.show();
        // Menu actions are found by their object names, which are the Japanese item names.
        auto *estimateItem = main.findChild<QAction *>(QStringLiteral("到達高度の概算"));
        auto *measureItem = main.findChild<QAction *>(QStringLiteral("到達高度の測定"));
        QCOMPARE(estimateItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QCOMPARE(measureItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));

        estimateItem->trigger();
        // The window is looked up among Main's children, which proves that the menu creates it as
        // a child.
        QPointer<RoughEstimate> estimate = main.findChild<RoughEstimate *>();
        QVERIFY(estimate && estimate->isVisible());
        Estimate(*estimate, QStringLiteral("C6-5"), QStringLiteral("50"));
        Click(estimate, "Command2");
        QVERIFY(SaveShot(estimate, QStringLiteral("roughestimate_c6-5_50g")));

        measureItem->trigger();
        QPointer<Measurement> measurement = main.findChild<Measurement *>();
        QVERIFY(measurement && measurement->isVisible());
        Field(measurement, 1)->setText(QStringLiteral("100"));
        Field(measurement, 2)->setText(QStringLiteral("1.5"));
        Field(measurement, 3)->setText(QStringLiteral("45"));
        Click(measurement, "Command1");
        QVERIFY(SaveShot(measurement, QStringLiteral("measurement_101.5")));

        // 閉じる hides; the menu shows the same window with everything kept.
        Click(estimate, "Command3");
        Click(measurement, "Command2");
        QVERIFY(estimate && !estimate->isVisible());
        QVERIFY(measurement && !measurement->isVisible());
        estimateItem->trigger();
        measureItem->trigger();
        // The same objects come back after being hidden: findChild returns the instances the
        // QPointers still hold.
        QCOMPARE(main.findChild<RoughEstimate *>(), estimate.data());
        QCOMPARE(main.findChild<Measurement *>(), measurement.data());
        QVERIFY(estimate->isVisible() && measurement->isVisible());
        QCOMPARE(Child<QComboBox>(estimate, "Combo1")->currentText(), QStringLiteral("C6-5"));
        QCOMPARE(Child<QLineEdit>(estimate, "Text1")->text(), QStringLiteral("50"));
        // Hiding keeps everything: the motor, the mass and all nine labels from the C6-5, 50 g
        // calculation.
        QCOMPARE(Labels(estimate, 1, 9), (QStringList{"25.8", "12.48", "10", "1.7", "5", "70", "110", "6", "424"}));
        QCOMPARE(Child<QLineEdit>(measurement, "Text3")->text(), QStringLiteral("45"));
        QCOMPARE(Child<QLabel>(measurement, "Label1")->text(), QStringLiteral("101.5"));

        // The close box destroys; the next opening starts with the initial contents.
        estimate->close();
        measurement->close();
        // Closing destroys both windows later through the event loop, so the test polls until both
        // QPointers clear.
        QTRY_VERIFY(!estimate && !measurement);
        estimateItem->trigger();
        measureItem->trigger();
        estimate = main.findChild<RoughEstimate *>();
        measurement = main.findChild<Measurement *>();
        QVERIFY(estimate && estimate->isVisible() && measurement && measurement->isVisible());
        QVERIFY(Child<QComboBox>(estimate, "Combo1")->currentText().isEmpty());
        QVERIFY(Child<QLineEdit>(estimate, "Text1")->text().isEmpty());
        // The reopened windows are new instances with the initial zeros and empty fields.
        QCOMPARE(Labels(estimate, 1, 9), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
        QVERIFY(Child<QLineEdit>(measurement, "Text3")->text().isEmpty());
        QVERIFY(Child<QLabel>(measurement, "Label1")->text().isEmpty());
    }
};

ALTIVANE_TEST_MAIN(ToolWindowsTest)
#include "toolwindows_test.moc"
