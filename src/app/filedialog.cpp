/*
 * Shows Qt's file dialog for design files, configured the same way for opening and saving. The
 * only difference is the accept mode. Ask builds a fresh dialog on each call, parented to
 * m_parent, and returns the first selected path, or nothing when the dialog is cancelled or the
 * selection is empty.
 */
#include "app/filedialog.h"

#include <QFileDialog>

namespace altivane {

std::optional<QString> QtDesignFileDialog::AskOpenPath(const QString &title, const QString &initialPath)
{
    return Ask(title, initialPath, false);
}

std::optional<QString> QtDesignFileDialog::AskSavePath(const QString &title, const QString &initialPath)
{
    return Ask(title, initialPath, true);
}

std::optional<QString> QtDesignFileDialog::Ask(const QString &title, const QString &initialPath, bool save)
{
    QFileDialog dialog(m_parent, title);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setNameFilter(QStringLiteral("データファイル(*.avn)"));
    dialog.setDefaultSuffix(QStringLiteral("avn"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile accepts a name that does not exist yet, in both the open and the save mode.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!initialPath.isEmpty())
        dialog.selectFile(initialPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Only the first path counts, even if several were selected.
    return dialog.selectedFiles().constFirst();
}

} // namespace altivane
