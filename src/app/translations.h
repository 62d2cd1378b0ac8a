#pragma once

class QCoreApplication;

namespace altivane {

// Qt's own texts (file dialogs, standard buttons) in Japanese, like the rest of the program,
// whatever the user's locale. Without the translation files installed they stay in English.
void InstallJapaneseQtTexts(QCoreApplication &application);

} // namespace altivane
