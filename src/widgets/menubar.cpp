#include "widgets/menubar.h"

#include <QAction>
#include <QPaintEvent>
#include <QStyleOptionMenuItem>

namespace altivane {

MenuBar::MenuBar(QWidget *parent) : QMenuBar(parent) {}

MenuBar::Look MenuBar::LookNow() const
{
    Look look{.Items = {},
              .Size = size(),
              .Font = font(),
              .Colours = palette().cacheKey(),
              .Enabled = isEnabled(),
              .Active = isActiveWindow(),
              .Style = style()};
    const QList<QAction *> items = actions();
    look.Items.reserve(std::size_t(items.size()));
    QStyleOptionMenuItem option;
    for (const QAction *item : items) {
        initStyleOption(&option, item);
        look.Items.push_back({.Text = option.text,
                              .Place = actionGeometry(const_cast<QAction *>(item)),
                              .State = int(option.state),
                              .Icon = option.icon.cacheKey(),
                              .Colours = option.palette.cacheKey(),
                              .ColourGroup = int(option.palette.currentColorGroup()),
                              .Underlined = style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this) != 0});
    }
    return look;
}

void MenuBar::paintEvent(QPaintEvent *event)
{
    Look look = LookNow();
    if (look == m_keptLook && m_kept.Show(*this))
        return;
    m_keptLook.reset();
    QMenuBar::paintEvent(event);
    m_kept.Take(*this, event->region());
    if (m_kept.Held())
        m_keptLook = std::move(look);
}

} // namespace altivane
