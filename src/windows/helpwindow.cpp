/*
 * Shows the help pages in a QTextBrowser inside a window of its own, with a note above giving the
 * reason passed in and the folder that holds the page. The back button follows backwardAvailable,
 * and the contents button reloads the first page. The window deletes itself when it is closed.
 */
#include "windows/helpwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace altivane {

namespace {

constexpr QSize PreferredSize(800, 640); // pixels; shrunk to the screen when it is smaller

} // namespace

HelpWindow::HelpWindow(const QString &pagePath, const QString &reason, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Altivane ヘルプ"));

    m_note = new QLabel(QStringLiteral("ウェブブラウザーで開けなかったため（%1）、ヘルプをこのウィンドウに表示しています。"
                                       "ヘルプのページは「%2」にあります。")
                            .arg(reason, QDir::toNativeSeparators(QFileInfo(pagePath).absolutePath())),
                        this);
    m_note->setObjectName(QStringLiteral("Note"));
    m_note->setWordWrap(true);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_page = new QTextBrowser(this);
    m_page->setObjectName(QStringLiteral("Page"));
    // Links leaving the local pages go to the desktop's handler instead of this browser.
    m_page->setOpenExternalLinks(true);
    const QUrl home = QUrl::fromLocalFile(pagePath);
    m_page->setSource(home);

    auto *back = new QPushButton(QStringLiteral("戻る"), this);
    back->setObjectName(QStringLiteral("Back"));
    back->setEnabled(false);
    auto *contents = new QPushButton(QStringLiteral("目次"), this);
    contents->setObjectName(QStringLiteral("Contents"));
    connect(back, &QPushButton::clicked, m_page, &QTextBrowser::backward);
    connect(m_page, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    // home is captured by value, so the contents button always returns to the page given at
    // construction.
    connect(contents, &QPushButton::clicked, m_page, [this, home] { m_page->setSource(home); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(contents);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_note);
    layout->addLayout(buttons);
    layout->addWidget(m_page, 1);
    // The size is bounded by 90 % of the available screen; for example, a 1280 × 720 area bounds
    // it to 1152 × 648, which gives 800 × 640.
    resize(PreferredSize.boundedTo(screen()->availableGeometry().size() * 9 / 10));
}

} // namespace altivane
