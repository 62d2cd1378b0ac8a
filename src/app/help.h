#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace altivane {

// Where the help index is and how a page reaches the desktop's web browser.
struct HelpContents {
    QString IndexPath;                       // Data/index.htm in the program's data folder
    std::function<bool(const QUrl &)> Open;  // true when a browser took the page
};

// The installed help index, opened in the desktop's default browser.
HelpContents DefaultHelpContents();

// Opens the help index in a browser. When the page is missing or no browser takes it, a message
// names the page's path; nothing else changes.
void ShowHelpContents(QWidget *parent, const HelpContents &help);

} // namespace altivane
