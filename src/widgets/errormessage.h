#pragma once

#include <QString>

class QWidget;

namespace altivane {

// The program's modal error message: title "エラー", exclamation-mark icon, OK. Returns once it is answered.
void ShowErrorMessage(QWidget *parent, const QString &text);

// The one message for bad numeric input, "数値を半角英数字で入力して下さい", in that box.
void ShowInputError(QWidget *parent);

} // namespace altivane
