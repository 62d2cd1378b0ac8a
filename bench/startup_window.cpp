// How soon the main window is ready after the start-up hold ends: the time from the end of the
// hold to the main window being shown, active and done with its pending events, in wall time
// and in the process's CPU time (the wall time grows with the machine's load). Runs on the offscreen platform unless a display
// is given; prints milliseconds per start.
#include "windowbench.h"
#include "app/mainwindow.h"
#include "app/startup.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using altivane::bench::NoAssociation;
using altivane::bench::NoDialog;

double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Ends the hold when the benchmark says so.
class ManualClock final : public altivane::HoldClock
{
public:
    double TimeOfDay() const override { return 0; }
    void After(double, QObject *, std::function<void()> done) override { m_done = std::move(done); }
    void EndHold() { std::exchange(m_done, nullptr)(); }

private:
    std::function<void()> m_done;
};

} // namespace

int main(int argc, char *argv[])
{
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    constexpr int Starts = 10;
    for (int i = 0; i < Starts; ++i) {
        ManualClock clock;
        NoAssociation association;
        NoDialog dialog;
        altivane::Startup startup(clock, [&] { return std::make_unique<altivane::Main>(association, dialog); });
        startup.Start();
        while (!startup.MainWindow()) // the picture shows and paints; the main window is made meanwhile
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QElapsedTimer ready;
        ready.start();
        const double cpuBefore = ProcessCpuMs();
        clock.EndHold();
        while (!startup.MainWindow()->isActiveWindow())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents(); // its first paint
        std::printf("start %2d: main window ready %.1f ms after the hold (%.1f ms of CPU)\n", i + 1,
                    ready.nsecsElapsed() / 1e6, ProcessCpuMs() - cpuBefore);
    }
    return 0;
}
