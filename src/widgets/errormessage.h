#pragma once

#include <QString>

class QWidget;

namespace altivane {

// The program's modal error message: title "エラー", exclamation-mark icon, OK. Returns once it is answered.
// The informative text, when given, stands below the main text and says what is wrong.
void ShowErrorMessage(QWidget *parent, const QString &text, const QString &informativeText = {});

// A modal note after something that worked, but not quite as the user may think: title "注意".
void ShowWarningMessage(QWidget *parent, const QString &text, const QString &informativeText);

// The one message for bad numeric input, "数値を半角英数字で入力して下さい", in that box, with
// the reason below it when there is one.
void ShowInputError(QWidget *parent, const QString &reason = {});

// Puts the keyboard in the field a message blamed, its text selected for typing over.
void FocusBlamed(QWidget *control);

} // namespace altivane
