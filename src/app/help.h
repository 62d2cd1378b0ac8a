#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace altivane {

// What became of a page handed to the desktop's opener: opened, or why not ("終了コード 3", ...).
struct HelpOpening {
    bool Opened = false;
    QString Reason; // when not opened
};

// Where the help index is and how a page reaches the desktop's web browser. The opener answers
// later, once it knows (it may have to start a program and wait for its exit status).
struct HelpContents {
    QString IndexPath;                                                              // Data/index.htm in the data folder
    std::function<void(const QUrl &, std::function<void(const HelpOpening &)>)> Open; // calls back with the outcome
};

// The installed help index, opened by running the desktop's opener (xdg-open) and reading its exit status.
HelpContents DefaultHelpContents();

// Opens the help index in a browser. When the page is missing, a message names its path; when no
// browser takes it, the page is shown in the program's own help window, which says why and where
// the pages are. Nothing else changes.
void ShowHelpContents(QWidget *parent, const HelpContents &help);

} // namespace altivane
