// The main window's side of the motor guide: opening it, keeping it on the current design, and
// confirming the motor the user picks in it.
#include "app/mainwindow.h"

#include "widgets/enginechoice.h"
#include "widgets/picturewidgets.h"
#include "windows/engineguide.h"

namespace altivane {

void Main::エンジン選択ガイド_Click()
{
    // The guide is pushed the design and its rocket's calibration, which adds a calibrated column.
    const auto publish = [this] {
        const RocketDesign design = Design();
        m_engineGuide->Publish(design, m_calibrations.For(design));
    };
    if (!m_engineGuide) {
        m_engineGuide = new EngineGuide(this);
        connect(m_engineGuide, &EngineGuide::EngineChosen, this, &Main::EngineGuide_Chosen);
        // A hidden guide is brought up to date when it is opened again.
        connect(this, &Main::DesignChanged, m_engineGuide, [this, publish] {
            if (m_engineGuide->isVisible())
                publish();
        });
    }
    publish();
    m_engineGuide->show();
    m_engineGuide->raise();
    m_engineGuide->activateWindow();
}

void Main::EngineGuide_Chosen(const QString &designation)
{
    const ChangeBatch batch(*this); // one user action
    Combo2->setEditText(designation);
    Command1->click();
}

} // namespace altivane
