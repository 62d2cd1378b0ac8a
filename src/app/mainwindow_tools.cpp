// The Tools menu's two altitude windows: created at their first opening, afterwards shown again
// with what they held when hidden; one closed with its close box is made afresh.
#include "app/mainwindow.h"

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
    if (!m_measurement)
        m_measurement = new Measurement(this);
    Bring(m_measurement);
}

} // namespace altivane
