// The flight plan on a real X server: Ctrl+T opens it from the main window with the keyboard in a
// design field, and it takes the typing in its own fields.

#include "app/mainwindow.h"
#include "guitest.h"
#include "windows/flightplanview.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace altivane;

class FlightPlanShortcutTest : public QObject
{
    Q_OBJECT

private slots:
    void ctrlTOpensThePlanFromADesignField()
    {
        if (!altivane::testing::OnXServer())
            QSKIP("shortcuts and focus need a real X server");
        altivane::testing::ActiveMainWindow shown;
        QVERIFY(shown.Show());
        Main &main = shown.window;
        auto *mass = main.findChild<QLineEdit *>(QStringLiteral("Text15"));
        mass->setFocus();
        QTRY_VERIFY(mass->hasFocus());

        QTest::keyClick(mass, Qt::Key_T, Qt::ControlModifier);
        auto *plan = main.findChild<FlightPlanView *>();
        QVERIFY(plan && plan->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(plan));
        QCOMPARE(mass->text(), QStringLiteral("40"));

        QLineEdit *wind = plan->Field(PlanField::Wind);
        wind->setFocus();
        QTRY_VERIFY(wind->hasFocus());
        wind->selectAll();
        QTest::keyClicks(wind, QStringLiteral("9"));
        QVERIFY(plan->Plan());
        QCOMPARE(plan->Plan()->Checks[4].Verdict, CheckVerdict::Stop);
        QVERIFY(altivane::testing::SaveShot(plan, QStringLiteral("flight_plan_xvfb_wind")));
    }
};

ALTIVANE_TEST_MAIN(FlightPlanShortcutTest)
#include "flightplan_xvfb_test.moc"
