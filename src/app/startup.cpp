#include "app/startup.h"

#include "app/mainwindow.h"

#include <QTimer>

namespace altivane {

namespace {
// The main window is made while the picture holds, once the picture has had time to paint, so
// that the end of the hold only has to show it. The shortest hold is 1.5 s.
constexpr int PrepareMainAfterMs = 300;
} // namespace

Startup::Startup(HoldClock &clock, MainFactory makeMain) : m_clock(clock), m_makeMain(std::move(makeMain)) {}

Startup::~Startup()
{
    delete m_about.data();
}

void Startup::Start()
{
    OpenAbout();
    QTimer::singleShot(PrepareMainAfterMs, this, [this] { PrepareMain(); });
}

void Startup::PrepareMain()
{
    if (m_main)
        return;
    m_main = m_makeMain();
    connect(m_main.get(), &Main::AboutRequested, this, &Startup::ShowAbout);
    // Its native window, layout, pictures and fonts are made now too: a first paint into a
    // throw-away picture leaves showing it as the only work at the end of the hold.
    m_main->winId();
    m_main->grab();
}

void Startup::OpenOnceShown(const QString &path)
{
    m_pendingDesign = path;
}

void Startup::ShowAbout()
{
    if (!m_about) {
        OpenAbout(); // made afresh: scaling and the hold again
        return;
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void Startup::OpenAbout()
{
    m_about = new VersionINF(m_clock, *this);
    // Closed by the windowing system before its hold ended at start-up, the picture takes its
    // hold with it: the main window shows at once rather than never.
    connect(m_about, &QObject::destroyed, this, [this] {
        if (!m_mainShown)
            ShowMain();
    });
    m_about->Form_Load();
}

bool Startup::MainVisible() const
{
    return m_main && m_main->isVisible();
}

void Startup::ShowMain()
{
    PrepareMain();
    m_mainShown = true;
    m_main->show();
    m_main->raise();
    m_main->activateWindow();
    if (m_pendingDesign) {
        // After the window has painted, as opening a file from the dialog would be.
        QTimer::singleShot(0, m_main.get(), [main = m_main.get(), path = *m_pendingDesign] { main->OpenDesignFile(path); });
        m_pendingDesign.reset();
    }
}

} // namespace altivane
