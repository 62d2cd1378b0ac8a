/*
 * Checks the main window as it is built: its starting state, where its controls sit, which design
 * field each control feeds, how its tick boxes and tip buttons behave, and how confirming a motor
 * fills the figure labels. It also checks the menu tree, the accessible names and whether the
 * window paints every pixel at each display scale. init gives each test a new shown window and
 * waits until it is exposed, and cleanup destroys it. The association and dialog fakes are
 * members, so they outlive every window. Controls are looked up by object name, and Confirm types
 * a designation into the motor drop-down and clicks the confirm button with the mouse.
 */
#include "app/fileassociation.h"
#include "app/mainlayout.h"
#include "app/mainwindow.h"
#include "widgets/placement.h"
#include "windows/measurement.h"
#include "windows/roughestimate.h"
#include "windows/simulator.h"
#include "fakes.h"
#include "guitest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace altivane;

class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    // These fakes outlive every window, so registeredPaths gathers entries from each window built
    // during the run, and only its last entry is checked.
    altivane::testing::RecordingAssociation m_association;
    altivane::testing::ScriptedDialog m_dialog;
    std::unique_ptr<Main> m_window;

    // The name is converted with fromLatin1, so only Latin-1 names can be looked up this way. The
    // Japanese menu names are searched with findChildren directly.
    template <typename T>
    T *Control(const char *name) const { return testing::Control<T>(m_window.get(), QString::fromLatin1(name)); }
    // Label1 to Label5 hold the figures of the confirmed motor, and EngineTexts returns them in
    // label order.
    QString LabelText(int i) const { return Control<QLabel>(qPrintable(QStringLiteral("Label%1").arg(i)))->text(); }
    QStringList EngineTexts() const
    {
        return {LabelText(1), LabelText(2), LabelText(3), LabelText(4), LabelText(5)};
    }
    // The text is typed into the editable drop-down without choosing an item. The confirm button
    // then decides what it names.
    void Confirm(const QString &designation)
    {
        auto *combo = Control<QComboBox>("Combo2");
        combo->setEditText(designation);
        QTest::mouseClick(Control<QWidget>("Command1"), Qt::LeftButton);
    }

private slots:
    // Exposure is enough here, because no test in this class reads keyboard focus.
    void init()
    {
        m_window = std::make_unique<Main>(m_association, m_dialog);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    // Every row of every window's geometry table places a control the window holds (a missing
    // one stops the program; this names them all at once).
    void everyGeometryRowHasItsControl()
    {
        // These windows are built on their own, only so that their geometry tables can be checked
        // against the controls they hold.
        Simulator simulator;
        RoughEstimate roughEstimate;
        Measurement measurement;
        const std::pair<const QWidget *, WindowGeometryTable> windows[] = {
            {m_window.get(), MainWindowGeometry()},
            {&simulator, SimulatorGeometry()},
            {&roughEstimate, RoughEstimateGeometry()},
            {&measurement, MeasurementGeometry()},
        };
        for (const auto &[window, table] : windows) {
            QVERIFY(!table.Controls.empty());
            // UnplacedRows lists the rows whose control the window lacks. Comparing the list with
            // an empty one reports every missing name in a single failure.
            QCOMPARE(UnplacedRows(window, table), QStringList());
        }
        // The other way round: every control the main window builds has its geometry row.
        const WindowGeometryTable mainTable = MainWindowGeometry();
        // A control with no row fails, and the message names the control.
        for (const MainControl &control : MainControls()) {
            const bool placed = std::any_of(mainTable.Controls.begin(), mainTable.Controls.end(),
                                            [&control](const ControlGeometry &row) { return row.Name == control.Name; });
            QVERIFY2(placed, control.Name);
        }
    }

    void startsWithAnEmptyDesignAndTodaysDate()
    {
        // The window has a fixed size: there is no maximize button, and its minimum size equals
        // its maximum.
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Altivane Ver2.2"));
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
        QCOMPARE(m_association.registeredPaths.last(), QCoreApplication::applicationFilePath());

        // The date uses the system's short format and has no colon, so no time is written.
        QCOMPARE(Control<QLineEdit>("TextDate")->text(), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
        QVERIFY(!Control<QLineEdit>("TextDate")->text().contains(u':'));
        for (const char *name : {"TextRN", "TextDN"})
            QVERIFY(Control<QLineEdit>(name)->text().isEmpty());
        for (int i = 1; i <= 31; ++i) {
            const auto *box = Control<QLineEdit>(qPrintable(QStringLiteral("Text%1").arg(i)));
            // Boxes Text1 to Text15 start empty and Text16 to Text31 start at "0": Text15 reads ""
            // and Text16 reads "0".
            QCOMPARE(box->text(), i >= 16 ? QStringLiteral("0") : QString());
            QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            // With the input method off, keys go straight into the box, which helps keep digits
            // half-width.
            QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled));
        }
        QVERIFY(Control<QAbstractButton>("Option1(0)")->isChecked());
        QVERIFY(!Control<QAbstractButton>("Option1(1)")->isChecked());
        QVERIFY(!Control<QAbstractButton>("Option1(2)")->isChecked());
        QVERIFY(!Control<QCheckBox>("Check1")->isChecked());
        QVERIFY(!Control<QCheckBox>("Check2")->isChecked());
        QCOMPARE(EngineTexts(), QStringList(5, QString()));

        auto *fins = Control<QComboBox>("Combo1");
        QVERIFY(fins->currentText().isEmpty());
        // There are three fin counts, and the third is 6.
        QCOMPARE(fins->count(), 3);
        QCOMPARE(fins->itemText(2), QStringLiteral("6"));
        auto *engines = Control<QComboBox>("Combo2");
        QVERIFY(engines->currentText().isEmpty());
        // The list holds 19 motors and A8-5 is not among them. Confirming A8-5 still shows its
        // figures, as the confirm test's row shows.
        QCOMPARE(engines->count(), 19);
        QCOMPARE(engines->itemText(0), QStringLiteral("1/2A3-2"));
        QCOMPARE(engines->findText(QStringLiteral("A8-5")), -1);

        const RocketDesign design = m_window->Design();
        QCOMPARE(design.NoseShape, std::optional(TipShape::Conical));
        QVERIFY(!design.Method1Ticked && !design.Method2Ticked);
    }

    void controlsSitOnTheirDesignPixels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // Table twips / 12 on any display; TextDN, Text2 and Text3 stand one pixel from where they are created.
        QTest::newRow("TextRN") << "TextRN" << QRect(320, 10, 81, 22);
        QTest::newRow("TextDN") << "TextDN" << QRect(480, 10, 81, 22);
        QTest::newRow("Text2") << "Text2" << QRect(390, 140, 51, 22);
        QTest::newRow("Text31") << "Text31" << QRect(710, 440, 61, 22);
        QTest::newRow("Option1(2)") << "Option1(2)" << QRect(472, 104, 41, 21);
        QTest::newRow("Label5") << "Label5" << QRect(334, 493, 31, 12);
        QTest::newRow("Check2") << "Check2" << QRect(555, 262, 13, 15);
        QTest::newRow("Simulate") << "Simulate" << QRect(550, 490, 217, 21);
        QTest::newRow("Image2") << "Image2" << QRect(242, 0, 555, 521);
    }
    void controlsSitOnTheirDesignPixels()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        if (m_window->logicalDpiX() == 120)
            QSKIP("on the design grid the creation geometry stays");
        QCOMPARE(Control<QWidget>(qPrintable(name))->geometry(), geometry);
    }

    void eachFieldIsReadFromItsOwnControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("field");
        QTest::newRow("name") << "TextRN" << int(DesignField::RocketName);
        QTest::newRow("designer") << "TextDN" << int(DesignField::DesignerName);
        QTest::newRow("nose") << "Text1" << int(DesignField::NoseLength);
        QTest::newRow("lug inner") << "Text6" << int(DesignField::LugInnerDiameter);
        QTest::newRow("fin position") << "Text7" << int(DesignField::FinPosition);
        QTest::newRow("fin thickness") << "Text13" << int(DesignField::FinThickness);
        QTest::newRow("XG") << "Text14" << int(DesignField::HangCgDistance);
        QTest::newRow("mass") << "Text15" << int(DesignField::MassWithoutEngine);
        QTest::newRow("fins mass") << "Text19" << int(ComponentMassField(3));
        QTest::newRow("other cg") << "Text31" << int(ComponentCgField(7));
        QTest::newRow("fin count") << "Combo1" << int(DesignField::FinCount);
        QTest::newRow("engine") << "Combo2" << int(DesignField::EngineType);
    }
    void eachFieldIsReadFromItsOwnControl()
    {
        QFETCH(QString, control);
        QFETCH(int, field);
        // The comma and the Japanese text check that the value is kept verbatim. Every other field
        // must differ from it, so a control that feeds two fields, or a field read from the wrong
        // control, fails.
        const QString text = QStringLiteral("ロケット, 12.5");
        if (auto *box = m_window->findChild<QLineEdit *>(control))
            box->setText(text);
        else
            Control<QComboBox>(qPrintable(control))->setEditText(text);
        const RocketDesign design = m_window->Design();
        for (int i = 0; i < DesignFieldCount; ++i) {
            if (i == field)
                QCOMPARE(QString::fromStdString(design.Text(DesignField(i))), text);
            else
                QVERIFY(QString::fromStdString(design.Text(DesignField(i))) != text);
        }
    }

    void methodBoxesExcludeEachOther()
    {
        auto *check1 = Control<QCheckBox>("Check1");
        auto *check2 = Control<QCheckBox>("Check2");
        QTest::mouseClick(check2, Qt::LeftButton);
        QVERIFY(check2->isChecked());
        QTest::mouseClick(check1, Qt::LeftButton);
        QVERIFY(check1->isChecked() && !check2->isChecked());
        QTest::mouseClick(check2, Qt::LeftButton);
        QVERIFY(check2->isChecked() && !check1->isChecked());
        QTest::mouseClick(check2, Qt::LeftButton); // the only ticked box, clicked again
        QVERIFY(!check1->isChecked() && !check2->isChecked());
        // The Space key ticks a box the same way a click does, and it also clears the other box.
        QTest::keyClick(check1, Qt::Key_Space);
        QVERIFY(check1->isChecked() && !check2->isChecked());
    }

    void tipButtonsFormOneGroup()
    {
        auto *ogive = Control<QAbstractButton>("Option1(1)");
        QTest::mouseClick(ogive, Qt::LeftButton);
        QCOMPARE(m_window->Design().NoseShape, std::optional(TipShape::Ogive));
        QTest::mouseClick(ogive, Qt::LeftButton); // the selected one stays selected
        QCOMPARE(m_window->Design().NoseShape, std::optional(TipShape::Ogive));
        QVERIFY(!Control<QAbstractButton>("Option1(0)")->isChecked());
    }

    void confirmShowsTheMotorsFigures_data()
    {
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QStringList>("shown");
        // d123 holds the figures shown after confirming D12-3, which each row confirms first. A
        // text that names no row keeps them: for example, "c6-5" still shows 42.2, not C6-5's
        // 25.8, so the lookup is case-sensitive and does not trim blanks.
        const QStringList d123 = {"42.2", "24.93", "20", "1.7", "3"};
        QTest::newRow("C6-5") << "C6-5" << QStringList{"25.8", "12.48", "10", "1.7", "5"};
        QTest::newRow("A8-5, not in the list") << "A8-5" << QStringList{"16.2", "3.12", "2.5", "0.32", "5"};
        QTest::newRow("B4-6, whole numbers") << "B4-6" << QStringList{"21", "8.33", "5", "1.1", "6"};
        QTest::newRow("lower case") << "c6-5" << d123;
        QTest::newRow("trailing blank") << "C6-5 " << d123;
        QTest::newRow("no such motor") << "D13-3" << d123;
        QTest::newRow("empty") << "" << d123;
    }
    void confirmShowsTheMotorsFigures()
    {
        QFETCH(QString, designation);
        QFETCH(QStringList, shown);
        Confirm(QStringLiteral("D12-3"));
        Confirm(designation);
        QCOMPARE(EngineTexts(), shown);
        // The drop-down keeps the typed text as it is, even when the text names no row.
        QCOMPARE(Control<QComboBox>("Combo2")->currentText(), designation);
        // The third label is the total impulse, and the figures the window reports must agree with
        // it.
        QCOMPARE(m_window->EngineFigures().TotalImpulse, shown[2].toStdString());
    }

    void confirmingNothingLeavesTheFieldsEmpty()
    {
        // Confirming an unknown text before any motor has been confirmed leaves all five labels
        // empty.
        Confirm(QStringLiteral("D13-3"));
        QCOMPARE(EngineTexts(), QStringList(5, QString()));
    }

    void menuTreeHasItsCaptionsAndShortcuts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("file") << "ファイル" << "ファイル(&F)" << QKeySequence();
        QTest::newRow("new") << "新規" << "新規" << QKeySequence(QStringLiteral("Ctrl+N"));
        QTest::newRow("open") << "開く" << "開く" << QKeySequence(QStringLiteral("Ctrl+O"));
        QTest::newRow("save") << "保存" << "保存" << QKeySequence(QStringLiteral("Ctrl+S"));
        QTest::newRow("exit") << "終了" << "終了" << QKeySequence(QStringLiteral("Ctrl+Q"));
        QTest::newRow("tools") << "ツール" << "ツール(&T)" << QKeySequence();
        QTest::newRow("estimate") << "到達高度の概算" << "到達高度の概算" << QKeySequence(QStringLiteral("Ctrl+E"));
        QTest::newRow("measure") << "到達高度の測定" << "到達高度の測定" << QKeySequence(QStringLiteral("Ctrl+M"));
        QTest::newRow("help") << "ヘルプ" << "ヘルプ(&H)" << QKeySequence();
        QTest::newRow("contents") << "目次" << "目次" << QKeySequence(QStringLiteral("F1"));
        QTest::newRow("about") << "バージョン情報" << "ﾊﾞｰｼﾞｮﾝ情報(&A)" << QKeySequence();
    }
    void menuTreeHasItsCaptionsAndShortcuts()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        // If several actions share the name, the last one that findChildren returns is the one
        // checked.
        QAction *action = nullptr;
        for (QAction *candidate : m_window->findChildren<QAction *>(name))
            action = candidate;
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), shortcut);
    }

    void menuOrderAndSeparator()
    {
        QStringList top;
        for (QAction *action : m_window->menuBar()->actions())
            top << action->objectName();
        QCOMPARE(top, (QStringList{"ファイル", "ツール", "ヘルプ"}));
        QStringList file;
        for (QAction *action : m_window->menuBar()->actions().first()->menu()->actions())
            file << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        // A separator stands as "-" and must sit just before 終了.
        QCOMPARE(file, (QStringList{"新規", "開く", "前回終了時の設計を開く", "保存", "-", "終了"}));
    }

    void screenReadersHearCaptions()
    {
        QCOMPARE(Control<QWidget>("Text1")->accessibleName(), QStringLiteral("ノーズコーン 長さ (Xn) [mm]"));
        QCOMPARE(Control<QWidget>("Text23")->accessibleName(), QStringLiteral("方法－2 その他 重量 [g]"));
        QCOMPARE(Control<QWidget>("Combo2")->accessibleName(), QStringLiteral("エンジン 種類"));
        QCOMPARE(Control<QWidget>("Simulate")->accessibleName(), QStringLiteral("シミュレーション スタート"));
        auto *impulse = Control<QLabel>("Label3");
        QVERIFY(impulse->accessibleName().isEmpty()); // the shown text is what is read
        QCOMPARE(impulse->accessibleDescription(), QStringLiteral("ﾄｰﾀﾙｲﾝﾊﾟﾙｽ [N·sec]"));
    }

    // The window is not filled with its colour before the menu bar and the picture paint over it:
    // they must cover every pixel at every display scale, and where a window manager has made the
    // window larger than they are, the rest is filled as before.
    void coversEveryPixel_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("enlarged");
        for (qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0})
            QTest::addRow("x%g", ratio) << ratio << false;
        QTest::addRow("enlarged x1") << 1.0 << true;
        QTest::addRow("enlarged x1.5") << 1.5 << true;
    }
    void coversEveryPixel()
    {
        QFETCH(qreal, ratio);
        QFETCH(bool, enlarged);
        Control<QLineEdit>("TextRN")->setText(QStringLiteral("ロケット1"));
        Confirm(QStringLiteral("C6-5"));
        if (enlarged) {
            // Lifting the size constraint and the maximum lets the window grow 37×23 pixels past
            // its fixed size, the way a window manager might enlarge it.
            m_window->layout()->setSizeConstraint(QLayout::SetNoConstraint);
            m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            m_window->resize(m_window->size() + QSize(37, 23));
        }
        const auto picture = [&] {
            QImage shown(m_window->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            shown.setDevicePixelRatio(ratio);
            // Any pixel the window does not paint stays magenta.
            shown.fill(Qt::magenta);
            m_window->render(&shown);
            return shown;
        };
        // The first picture is drawn with the window's own opaque painting. The second is drawn
        // with the attribute off, so Qt may fill the background first, and equal pictures mean no
        // pixel depended on that fill.
        const QImage own = picture();
        m_window->setAttribute(Qt::WA_OpaquePaintEvent, false);
        QCOMPARE(own, picture());
    }

    void savesAPicture()
    {
        Control<QLineEdit>("TextRN")->setText(QStringLiteral("ロケット1"));
        Control<QCheckBox>("Check1")->setChecked(true);
        Confirm(QStringLiteral("C6-5"));
        // A name, a ticked method box and a confirmed motor are set first, so the saved picture
        // shows filled fields.
        QVERIFY(altivane::testing::SaveShot(m_window.get(), QStringLiteral("main_window")));
    }
};

ALTIVANE_TEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
