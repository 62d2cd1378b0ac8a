// The start-up picture and about window: the hold driven by a hand-wound clock, dismissal by a
// click or a focus loss, the menu item, a re-creation, the design-file argument and Exit.

#include "app/mainwindow.h"
#include "app/startup.h"
#include "pictures/svgimage.h"
#include "widgets/picturewidgets.h"
#include "windows/measurement.h"
#include "windows/roughestimate.h"
#include "fakes.h"
#include "guitest.h"

#include <QAction>
#include <QPointer>
#include <QScreen>
#include <QSvgRenderer>
#include <QTest>

#include <memory>

using namespace altivane;
using namespace altivane::testing;

namespace {

// The hold's clock, wound by the test: it records each wait and ends it on EndHold().
class ManualClock final : public HoldClock
{
public:
    double TimeOfDay() const override { return timeOfDay; }
    void After(double seconds, QObject *context, std::function<void()> done) override
    {
        waits.append(seconds);
        m_context = context;
        m_done = std::move(done);
    }
    void EndHold()
    {
        auto done = std::exchange(m_done, nullptr);
        if (m_context && done)
            done();
    }

    double timeOfDay = 100.3; // a hold of 1.7 s
    QList<double> waits;

private:
    QPointer<QObject> m_context;
    std::function<void()> m_done;
};

// The program's start as main() wires it, with fakes for the desktop's services.
struct Program {
    ManualClock clock;
    RecordingAssociation association;
    ScriptedDialog dialog;
    int mainWindowsMade = 0;
    Startup startup{clock, [this] {
                        ++mainWindowsMade;
                        return std::make_unique<Main>(association, dialog);
                    }};

    Main *MainWindow() const { return startup.MainWindow(); }
    VersionINF *About() const { return startup.About(); }
    void ChooseAbout() const { MainWindow()->findChild<QAction *>(QStringLiteral("バージョン情報"))->trigger(); }
};

void LoseFocus(QWidget *window)
{
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(window, &deactivate);
}

} // namespace

class VersionInfTest : public QObject
{
    Q_OBJECT
private slots:
    void StartShowsTheCentredPictureAndAfterTheHoldTheMainWindow()
    {
        Program program;
        program.startup.Start();
        VersionINF *about = program.About();
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("Altivane"));
        QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(about->size(), QSize(400, 250));
        QCOMPARE(about->geometry().center(), about->screen()->availableGeometry().center());
        QVERIFY(!program.MainWindow() || !program.MainWindow()->isVisible()); // not before the hold ends
        QCOMPARE(program.clock.waits.size(), 1);
        QVERIFY(qAbs(program.clock.waits.first() - 1.7) < 0.01);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QVERIFY(SaveShot(about, QStringLiteral("versioninf")));

        program.clock.EndHold();
        QVERIFY(program.MainWindow() && program.MainWindow()->isVisible());
        QVERIFY(!about->isVisible());
        QCOMPARE(program.About(), about); // hidden, not destroyed
        QVERIFY(SaveShot(program.MainWindow(), QStringLiteral("versioninf_main_after_hold")));
    }

    void ClickDuringTheHoldShowsTheMainWindowAtOnce()
    {
        Program program;
        program.startup.Start();
        QTest::mouseClick(program.About(), Qt::LeftButton);
        QVERIFY(program.MainWindow() && program.MainWindow()->isVisible());
        QVERIFY(!program.About()->isVisible());

        Main *shown = program.MainWindow();
        program.clock.EndHold();
        QCOMPARE(program.MainWindow(), shown);
        QCOMPARE(program.mainWindowsMade, 1);
        QVERIFY(shown->isVisible());
        QVERIFY(!program.About()->isVisible());
    }

    void FocusLossDuringTheHoldShowsTheMainWindowAtOnce()
    {
        Program program;
        program.startup.Start();
        LoseFocus(program.About());
        QVERIFY(program.MainWindow() && program.MainWindow()->isVisible());
        QVERIFY(!program.About()->isVisible());
    }

    void MenuItemShowsThePictureWithoutAHoldUntilFocusLoss()
    {
        Program program;
        program.startup.Start();
        program.clock.EndHold();
        QTRY_VERIFY(program.MainWindow()->isActiveWindow()); // as when the user reaches the menu
        VersionINF *about = program.About();

        program.ChooseAbout();
        QVERIFY(about->isVisible());
        QCOMPARE(program.About(), about);
        QCOMPARE(program.clock.waits.size(), 1); // no second hold
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QVERIFY(SaveShot(about, QStringLiteral("versioninf_about")));

        LoseFocus(about);
        QVERIFY(!about->isVisible());
        program.ChooseAbout();
        QTest::mouseClick(about, Qt::LeftButton);
        QVERIFY(!about->isVisible());
        QCOMPARE(program.mainWindowsMade, 1);
    }

    void PictureClosedByTheWindowSystemIsMadeAfreshWithAHold()
    {
        Program program;
        program.startup.Start();
        program.clock.EndHold();
        QPointer<VersionINF> first = program.About();
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);

        program.ChooseAbout();
        VersionINF *second = program.About();
        QVERIFY(second && second->isVisible());
        QCOMPARE(program.clock.waits.size(), 2);
        program.clock.EndHold(); // the main window shows already: the picture stays
        QVERIFY(second->isVisible());
        QCOMPARE(program.mainWindowsMade, 1);
    }

    void PictureClosedDuringTheStartUpHoldStillLeadsToTheMainWindow()
    {
        Program program;
        program.startup.Start();
        program.About()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!program.About());
        QVERIFY(program.MainWindow() && program.MainWindow()->isVisible());
    }

    void DesignFileArgumentOpensOnceTheMainWindowShows()
    {
        Program program;
        program.startup.OpenOnceShown(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn"));
        program.startup.Start();
        program.clock.EndHold();
        QTRY_COMPARE(program.MainWindow()->Design().RocketName, std::string("基準ロケット"));
        QCOMPARE(program.MainWindow()->EngineFigures().TotalImpulse, std::string("10")); // confirmed as Open does
    }

    // The start-up picture drawn ahead at build time has the pixels of the SVG drawn now as the
    // windows draw it, at every scale it was drawn for; at another scale or size there is none,
    // and the SVG is drawn.
    void PictureDrawnAheadIsTheSvgDrawnNow()
    {
        QSvgRenderer renderer(AssetPicture(QStringLiteral("about")));
        const QSize size = renderer.defaultSize();
        for (qreal ratio : PrerenderedRatios) {
            const QImage ahead = Prerendered(QStringLiteral("about"), size, ratio);
            QVERIFY2(!ahead.isNull(), qPrintable(QString::number(ratio)));
            QCOMPARE(ahead.devicePixelRatio(), ratio);
            const QImage now = RenderSvg(AssetPicture(QStringLiteral("about")), size, ratio).toImage();
            QVERIFY2(ahead == now.convertToFormat(ahead.format()), qPrintable(QString::number(ratio)));
        }
        QVERIFY(Prerendered(QStringLiteral("about"), size, 1.75).isNull());
        QVERIFY(Prerendered(QStringLiteral("about"), size + QSize(1, 0), 1).isNull());
        QVERIFY(Prerendered(QStringLiteral("main_background"), size, 1).isNull());
    }

    // Exit closes every window, shown or hidden, and the event loop ends with status 0.
    void ExitClosesEveryWindowAndEndsTheEventLoop()
    {
        Program program;
        program.startup.Start();
        program.clock.EndHold();
        QPointer<VersionINF> about = program.About(); // hidden after the hold
        // Both tool windows opened from the menu, then hidden as their 閉じる does.
        for (const char *item : {"到達高度の概算", "到達高度の測定"})
            program.MainWindow()->findChild<QAction *>(QString::fromUtf8(item))->trigger();
        QList<QPointer<QWidget>> tools;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<RoughEstimate *>(window) || qobject_cast<Measurement *>(window)) {
                tools << window;
                window->hide();
            }
        }
        QCOMPARE(tools.size(), 2);

        QTimer::singleShot(0, program.MainWindow(), [&program] {
            program.MainWindow()->findChild<QAction *>(QStringLiteral("終了"))->trigger();
        });
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        stuck.stop();

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!about);
        for (const QPointer<QWidget> &tool : tools)
            QVERIFY(!tool); // a closed tool window is destroyed
        for (QWidget *window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
};

ALTIVANE_TEST_MAIN(VersionInfTest)
#include "versioninf_test.moc"
