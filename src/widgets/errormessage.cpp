/*
 * Thin wrappers around modal QMessageBox boxes, plus a helper for focus. ShowInputError puts the
 * shared input-error text into ShowErrorMessage, and FocusBlamed then puts the caret in the field
 * at fault.
 */
#include "widgets/errormessage.h"

#include "design/failuremessages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

namespace altivane {

void ShowErrorMessage(QWidget *parent, const QString &text, const QString &informativeText)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("エラー"), text, QMessageBox::Ok, parent);
    box.setInformativeText(informativeText);
    // exec blocks until OK is pressed, so the caller resumes only after the box is answered.
    box.exec();
}

void ShowWarningMessage(QWidget *parent, const QString &text, const QString &informativeText)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("注意"), text, QMessageBox::Ok, parent);
    box.setInformativeText(informativeText);
    box.exec();
}

void ShowInputError(QWidget *parent, const QString &reason)
{
    ShowErrorMessage(parent, QString::fromUtf8(InputErrorMessage.data(), qsizetype(InputErrorMessage.size())), reason);
}

void FocusBlamed(QWidget *control)
{
    control->setFocus(Qt::OtherFocusReason);
    // Only line edits, and drop-downs that have a line edit, get their text selected; any other
    // control only gets the focus.
    if (auto *box = qobject_cast<QLineEdit *>(control))
        box->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

} // namespace altivane
