// ツール → 設計図: the design view beside the main window, following every change of the design.

#include "app/mainwindow.h"
#include "windows/designview.h"

#include <QScreen>

namespace altivane {

void Main::設計図_Click()
{
    if (!m_designView) {
        if (!m_designViewDialog)
            m_designViewDialog = std::make_unique<FileDesignViewDialog>();
        m_designView = new DesignView(*m_designViewDialog, this);
        connect(this, &Main::DesignChanged, m_designView, [this] { m_designView->Publish(Design(), EngineFigures()); });
        // Beside the main window when the screen has room for it there.
        const QRect free = screen()->availableGeometry();
        const QPoint beside(frameGeometry().right() + 1, frameGeometry().top());
        if (free.contains(QRect(beside, m_designView->frameGeometry().size())))
            m_designView->move(beside);
    }
    m_designView->Publish(Design(), EngineFigures());
    m_designView->show();
    m_designView->raise();
    m_designView->activateWindow();
}

} // namespace altivane
