#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

namespace altivane {

// The menu items of one window, whose shortcut keys win over the text fields' own key bindings.
// Qt's line edits (and an editable drop-down's) claim Ctrl+E, Ctrl+A, Ctrl+K, Ctrl+U ... as editing
// keys on Linux desktops, so a plain window shortcut on those keys never fires while a field has the
// focus. Every menu item with a key is made through Add; while the focus is anywhere in the window,
// a key that belongs to one of its enabled items goes to the menu, never to the field.
class MenuKeys final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuKeys)
public:
    explicit MenuKeys(QWidget *window); // a child of the window; watches the application's key events
    ~MenuKeys() override;

    // A new item at the end of the menu: objectName name, shown as caption (an "&" marks the access
    // key), triggered by key (none when empty) from anywhere in the window.
    QAction *Add(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &key = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QList<QPointer<QAction>> m_actions;
};

} // namespace altivane
