#pragma once

#include <QWidget>

class QLabel;
class QTextBrowser;

namespace altivane {

// The help pages in a window of the program's own, for a desktop where no web browser takes them:
// a line saying why (the opener's reason) and where the pages are, then the page with its links.
// Closing it deletes it.
class HelpWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpWindow)
public:
    HelpWindow(const QString &pagePath, const QString &reason, QWidget *parent = nullptr);

private:
    QLabel *m_note = nullptr;
    QTextBrowser *m_page = nullptr;
};

} // namespace altivane
