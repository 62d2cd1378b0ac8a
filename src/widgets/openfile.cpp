/*
 * The Qt dialog version of OpenFileQuestion: an empty path, as from a cancel, becomes nullopt.
 */
#include "widgets/openfile.h"

#include <QFileDialog>

namespace altivane {

std::optional<QString> QtOpenFileQuestion::AskOpenFile(QWidget *parent, const QString &title, const QString &filter)
{
    const QString path = QFileDialog::getOpenFileName(parent, title, QString(), filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace altivane
