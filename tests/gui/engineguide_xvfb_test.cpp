// The motor guide on a real X server: Ctrl+G opens it over the main window's design, and Enter on
// a row confirms that motor in the main window.

#include "app/mainwindow.h"
#include "guitest.h"
#include "windows/engineguide.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTest>

using namespace altivane;

class EngineGuideShortcutTest : public QObject
{
    Q_OBJECT

private slots:
    void ctrlGOpensTheGuideAndEnterConfirmsARow()
    {
        if (!altivane::testing::OnXServer())
            QSKIP("shortcuts and focus need a real X server");
        altivane::testing::ActiveMainWindow shown;
        QVERIFY(shown.Show());
        Main &main = shown.window;

        QTest::keyClick(&main, Qt::Key_G, Qt::ControlModifier);
        auto *guide = main.findChild<EngineGuide *>();
        QVERIFY(guide && guide->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(guide));
        auto *table = guide->findChild<QTableWidget *>(QStringLiteral("Table1"));
        QCOMPARE(table->rowCount(), 20);

        table->setFocus();
        QTRY_VERIFY(table->hasFocus());
        table->setCurrentCell(0, EngineGuide::DesignationColumn); // the highest flight comes first
        const QString top = table->item(0, EngineGuide::DesignationColumn)->text();
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(main.findChild<QComboBox *>(QStringLiteral("Combo2"))->currentText(), top);
        QCOMPARE(QString::fromStdString(main.EngineFigures().TotalImpulse), QStringLiteral("20"));
        QVERIFY(altivane::testing::SaveShot(guide, QStringLiteral("engineguide_xvfb")));
    }
};

ALTIVANE_TEST_MAIN(EngineGuideShortcutTest)
#include "engineguide_xvfb_test.moc"
