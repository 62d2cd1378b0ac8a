// A keystroke in a main-window field until the design view has repainted, against a reference
// measured in the same run: a bare line edit whose keystroke repaints a plain widget in a window
// of its own. Printed twice: with the design view alone, then with the motor guide also open.
// Each keystroke is timed until its repaint is done and the event loop has nothing left to do
// (work another window defers to a later turn of the event loop still counts). Medians of interleaved pairs in
// milliseconds and their ratio. The motor guide holds its update while typing goes on; a third line
// gives what that update costs once the typing pauses. Runs offscreen unless a display is given.
#include "windowbench.h"
#include "app/mainwindow.h"
#include "widgets/nextturn.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using altivane::bench::Median;
using altivane::bench::NoAssociation;
using altivane::bench::NoDialog;

// Notes each paint event a widget receives.
class PaintSeen final : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Repaints itself on every change of the line edit beside it; paints a filled, framed area.
class PlainWidget final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// One keystroke (a digit, or a backspace that takes it away again) in field, until painter's
// widget has painted and nothing is left to do.
double KeystrokeMs(QLineEdit &field, PaintSeen &seen, bool digit)
{
    seen.painted = false;
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(&field, digit ? Qt::Key_5 : Qt::Key_Backspace);
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    while (dispatcher->processEvents(QEventLoop::AllEvents) || !seen.painted) {
    }
    return timer.nsecsElapsed() / 1e6;
}

void Measure(const char *what, QLineEdit &field, PaintSeen &fieldSeen, QLineEdit &bare, PaintSeen &bareSeen)
{
    constexpr int Pairs = 200;
    std::vector<double> own, reference;
    for (int i = 0; i < Pairs; ++i) {
        own.push_back(KeystrokeMs(field, fieldSeen, i % 2 == 0));
        reference.push_back(KeystrokeMs(bare, bareSeen, i % 2 == 0));
    }
    const double ownMs = Median(own);
    const double bareMs = Median(reference);
    std::printf("%s: %.3f ms; a bare line edit repainting a plain widget: %.3f ms; ratio %.2f\n", what, ownMs, bareMs,
                ownMs / bareMs);
}

// Notes when a held update's timer goes off.
class HeldUpdateSeen final : public QObject
{
public:
    QElapsedTimer due;
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && !due.isValid()) {
            const auto *timer = qobject_cast<QTimer *>(object);
            if (timer && timer->interval() == altivane::WhenQuiet::Quiet)
                due.start();
        }
        return false;
    }
};

// A keystroke, then a pause: from the held update's timer until nothing is left to do (the guide's
// table and chart repainted). Waits for the timer without spinning.
double CatchUpMs(QLineEdit &field, bool digit)
{
    QTest::keyClick(&field, digit ? Qt::Key_5 : Qt::Key_Backspace);
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    while (dispatcher->processEvents(QEventLoop::AllEvents)) {
    }
    HeldUpdateSeen seen;
    QCoreApplication::instance()->installEventFilter(&seen);
    while (!seen.due.isValid())
        dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
    while (dispatcher->processEvents(QEventLoop::AllEvents)) {
    }
    return seen.due.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    NoAssociation association;
    NoDialog dialog;
    altivane::Main window(association, dialog);
    window.show();
    window.OpenDesignFile(QStringLiteral(ALTIVANE_BENCH_DATA "/reference.avn"));
    window.findChild<QAction *>(QStringLiteral("設計図"))->trigger();
    QWidget *picture = window.findChild<QWidget *>(QStringLiteral("Picture"));
    auto *mass = window.findChild<QLineEdit *>(QStringLiteral("Text15"));
    if (!picture || !mass) {
        std::fprintf(stderr, "the design view or the mass field is missing\n");
        return 1;
    }
    PaintSeen viewSeen;
    picture->installEventFilter(&viewSeen);

    // The reference: a line edit in one window, the widget it repaints in another, of the view's size.
    QWidget bareWindow;
    auto *bare = new QLineEdit(&bareWindow);
    bare->setText(mass->text());
    bareWindow.resize(window.size());
    PlainWidget plain;
    plain.resize(picture->size());
    QObject::connect(bare, &QLineEdit::textChanged, &plain, qOverload<>(&QWidget::update));
    PaintSeen plainSeen;
    plain.installEventFilter(&plainSeen);
    bareWindow.show();
    plain.show();
    mass->setFocus();
    mass->end(false);
    bare->end(false);
    QCoreApplication::processEvents();

    Measure("keystroke → design view repainted", *mass, viewSeen, *bare, plainSeen);
    window.findChild<QAction *>(QStringLiteral("エンジン選択ガイド"))->trigger();
    QCoreApplication::processEvents();
    Measure("the same with the motor guide also open", *mass, viewSeen, *bare, plainSeen);
    std::vector<double> catchUp;
    for (int i = 0; i < 20; ++i)
        catchUp.push_back(CatchUpMs(*mass, i % 2 == 0));
    std::printf("the motor guide's one update once typing pauses: %.3f ms\n", Median(catchUp));
    return 0;
}
