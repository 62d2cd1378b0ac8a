#include "widgets/menukeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace altivane {

MenuKeys::MenuKeys(QWidget *window) : QObject(window), m_window(window)
{
    // The fields ask for their editing keys through a ShortcutOverride sent to the focus widget,
    // before any of the window's own filters could see it: only the application sees it first.
    qApp->installEventFilter(this);
}

MenuKeys::~MenuKeys()
{
    qApp->removeEventFilter(this);
}

QAction *MenuKeys::Add(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &key)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(key);
    if (!key.isEmpty())
        m_actions.append(action);
    return action;
}

bool MenuKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget *>(watched)->window() != m_window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const QPointer<QAction> &action : std::as_const(m_actions)) {
        if (action && action->isEnabled() && action->shortcut() == pressed) {
            // Left unaccepted, the key goes on to the window's shortcut, and the field never sees it.
            event->ignore();
            return true;
        }
    }
    return false;
}

} // namespace altivane
