#include "windows/versioninf.h"

#include "scaling/displayscaling.h"
#include "startup/hold.h"
#include "widgets/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTime>
#include <QTimer>

#include <cmath>

namespace altivane {

namespace {
constexpr double MillisecondsPerSecond = 1000;
} // namespace

double SystemHoldClock::TimeOfDay() const
{
    return QTime::currentTime().msecsSinceStartOfDay() / MillisecondsPerSecond;
}

void SystemHoldClock::After(double seconds, QObject *context, std::function<void()> done)
{
    const int ms = static_cast<int>(std::lround(seconds * MillisecondsPerSecond));
    QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(done));
}

VersionINF::VersionINF(HoldClock &clock, MainWindowAccess &main, QWidget *parent)
    : PictureWidget(QStringLiteral("about"), parent), m_clock(clock), m_main(main)
{
    setObjectName(QStringLiteral("VersionINF"));
    setWindowTitle(QStringLiteral("Altivane"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Only a close by the windowing system ends it; the next opening then makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
}

void VersionINF::Form_Load()
{
    // The picture keeps its design pixels on every display: 4800 x 3000 twips on the 12-twip grid.
    const WindowGeometryTable table = AboutGeometry();
    setFixedSize(TwipsToPixels(0, 0, table.Width, table.Height, DesignGrid).size());
    const QScreen *display = screen() ? screen() : QGuiApplication::primaryScreen();
    if (display)
        move(display->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();

    const StartupHold hold = ComputeStartupHold(m_clock.TimeOfDay());
    m_clock.After(hold.Seconds, this, [this] { HoldEnded(); });
}

// At start-up the main window appears here and the picture makes way for it. If a click or a
// focus loss showed the main window already, or the picture was made afresh from the menu while
// the main window shows, nothing more happens.
void VersionINF::HoldEnded()
{
    if (m_main.MainVisible())
        return;
    m_main.ShowMain();
    hide();
}

bool VersionINF::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        Form_LostFocus();
    return PictureWidget::event(event);
}

void VersionINF::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Form_Click();
    PictureWidget::mousePressEvent(event);
}

void VersionINF::Form_Click()
{
    Dismiss();
}

void VersionINF::Form_LostFocus()
{
    Dismiss();
}

void VersionINF::Dismiss()
{
    if (!m_main.MainVisible())
        m_main.ShowMain();
    hide();
}

} // namespace altivane
