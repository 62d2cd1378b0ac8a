/*
 * The menu bar's paint builds a Look snapshot of what it would draw. That snapshot holds the bar's
 * size, font, palette key, enabled and active state, style, and each item's style-option fields.
 * When the snapshot equals the one kept with the last pixels, those pixels are shown again;
 * otherwise the bar paints normally and keeps the new pixels together with this Look.
 */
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
    for (QAction *item : items) {
        // A single option is reused; initStyleOption refills it with the fields the style gets for
        // each item.
        initStyleOption(&option, item);
        look.Items.push_back({.Text = option.text,
                              .Place = actionGeometry(item),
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
    // The Look is built before painting, so the pixels kept below are paired with the state that
    // produced them.
    Look look = LookNow();
    if (m_kept.Show(*this, look))
        return;
    QMenuBar::paintEvent(event);
    m_kept.Take(*this, event->region(), std::move(look));
}

} // namespace altivane
