#include "widgets/errormessage.h"

#include "design/failuremessages.h"

#include <QMessageBox>

namespace altivane {

void ShowErrorMessage(QWidget *parent, const QString &text, const QString &informativeText)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("エラー"), text, QMessageBox::Ok, parent);
    box.setInformativeText(informativeText);
    box.exec();
}

void ShowWarningMessage(QWidget *parent, const QString &text, const QString &informativeText)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("注意"), text, QMessageBox::Ok, parent);
    box.setInformativeText(informativeText);
    box.exec();
}

void ShowInputError(QWidget *parent)
{
    ShowErrorMessage(parent, QString::fromUtf8(InputErrorMessage.data(), qsizetype(InputErrorMessage.size())));
}

} // namespace altivane
