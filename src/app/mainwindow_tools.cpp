// The Tools menu's two altitude windows, created at their first opening and afterwards shown
// again with what they held when hidden (one closed with its close box is made afresh), and the
// flight log with the two ways a flight is recorded from another window.
#include "app/mainwindow.h"

#include "flightlog/flightlog.h"
#include "windows/flightlogwindow.h"
#include "windows/measurement.h"
#include "windows/roughestimate.h"

namespace altivane {

namespace {

void Bring(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void Main::到達高度の概算_Click()
{
    if (!m_roughEstimate)
        m_roughEstimate = new RoughEstimate(this);
    Bring(m_roughEstimate);
}

void Main::到達高度の測定_Click()
{
    if (!m_measurement) {
        m_measurement = new Measurement(this);
        connect(m_measurement, &Measurement::RecordRequested, this, [this](double altitude) {
            飛行記録_Click();
            m_flightLog->RecordFlight(Design(), EngineFigures(), altitude, MeasureMethod::OneStation);
        });
    }
    Bring(m_measurement);
}

// The log destroys itself when closed, so each opening after a close makes it afresh and it reads
// the database again; opened while it shows, it is only brought to the front.
void Main::飛行記録_Click()
{
    if (!m_flightLog)
        m_flightLog = new FlightLogWindow(DefaultFlightLogPath(), [this] { return std::pair(Design(), EngineFigures()); }, this);
    Bring(m_flightLog);
}

void Main::RecordShownFlight()
{
    飛行記録_Click();
    m_flightLog->RecordFlight(m_publishedDesign.first, m_publishedDesign.second, std::nullopt, MeasureMethod::None);
}

} // namespace altivane
