// The flight log on a real X server: Ctrl+L opens it from the main window with the keyboard in a
// design field, and the field keeps its text.

#include "guitest.h"
#include "windows/flightlogwindow.h"

#include <QLineEdit>
#include <QTest>

using namespace altivane;

class FlightLogShortcutTest : public QObject
{
    Q_OBJECT

private slots:
    void ctrlLOpensTheLogFromADesignField()
    {
        if (!altivane::testing::OnXServer())
            QSKIP("shortcuts and focus need a real X server");
        altivane::testing::ActiveMainWindow shown;
        QVERIFY(shown.Show());
        Main &main = shown.window;
        auto *name = main.findChild<QLineEdit *>(QStringLiteral("TextRN"));
        name->setFocus();
        QTRY_VERIFY(name->hasFocus());
        const QString typed = name->text();

        QTest::keyClick(name, Qt::Key_L, Qt::ControlModifier);
        auto *log = main.findChild<FlightLogWindow *>();
        QVERIFY(log && log->isVisible());
        QCOMPARE(log->windowTitle(), QStringLiteral("AVN-「飛行記録」"));
        QVERIFY(QTest::qWaitForWindowActive(log));
        QCOMPARE(name->text(), typed);
        QVERIFY(altivane::testing::SaveShot(log, QStringLiteral("flightlog_xvfb")));
    }
};

ALTIVANE_TEST_MAIN(FlightLogShortcutTest)
#include "flightlog_xvfb_test.moc"
