#pragma once

// Shared by the tests of widgets that show the pixels of their last paint again: such a widget and
// a plain one painted afresh go through the same changes, and must show the same after each.

#include <QImage>
#include <QTest>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace altivane::testing {

// The widget as it shows over a coloured window, at a display scale.
inline QImage PictureAt(QWidget &widget, qreal ratio)
{
    QImage picture(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(0x1d, 0x3c, 0x6e));
    widget.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

// Test rows for the display scales: whole ones, where pixels are kept, and one where they are not.
inline void AddKeepingScales()
{
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 1.5, 2.0})
        QTest::addRow("x%g", ratio) << ratio;
}

using Change = std::pair<const char *, std::function<void()>>;

// Makes each change in turn, then paints both widgets `paints` times, comparing each time; a
// failure names the change.
inline void CompareThroughChanges(QWidget &own, QWidget &fresh, qreal ratio, const std::vector<Change> &changes,
                                  int paints)
{
    for (const auto &[name, change] : changes) {
        change();
        for (int paint = 1; paint <= paints; ++paint)
            QVERIFY2(PictureAt(own, ratio) == PictureAt(fresh, ratio), name);
    }
}

} // namespace altivane::testing
