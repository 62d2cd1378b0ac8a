// ツール → 飛行計画: the flight plan window, following every change of the design.

#include "app/mainwindow.h"
#include "io/planstore.h"
#include "windows/designview.h"
#include "windows/flightplanview.h"

namespace altivane {

void Main::飛行計画_Click()
{
    // The window is pushed the design, its motor, its file and its rocket's calibration.
    const auto publish = [this] {
        const RocketDesign design = Design();
        m_flightPlan->Publish({design, EngineFigures(), m_designPath, m_calibrations.For(design)});
    };
    if (!m_flightPlan) {
        if (!m_designViewDialog)
            m_designViewDialog = std::make_unique<FileDesignViewDialog>();
        m_flightPlan = new FlightPlanView(*m_designViewDialog, PlanStorePath(), this);
        connect(this, &Main::DesignChanged, m_flightPlan, [this, publish] {
            if (m_flightPlan->isVisible())
                publish();
        });
    }
    publish();
    m_flightPlan->show();
    m_flightPlan->raise();
    m_flightPlan->activateWindow();
}

} // namespace altivane
