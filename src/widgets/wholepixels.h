#pragma once

#include <QTransform>

#include <cmath>

namespace altivane {

// Whether a painter's transform to device pixels takes whole pixels of the layout to whole device
// pixels: no rotation or shear, a whole scale and a whole offset. There a rectangle on the layout's
// pixels covers device pixels whole, and may be filled or blitted without edge blending.
inline bool MapsToWholePixels(const QTransform &toPixels)
{
    return toPixels.type() <= QTransform::TxScale && toPixels.m11() == std::round(toPixels.m11())
           && toPixels.m22() == std::round(toPixels.m22()) && toPixels.dx() == std::round(toPixels.dx())
           && toPixels.dy() == std::round(toPixels.dy());
}

// The scale of a transform that maps whole pixels of the layout to whole device pixels at the same
// whole scale across and down, of at least one; zero for any other transform.
inline qreal WholeScale(const QTransform &toPixels)
{
    const bool whole = MapsToWholePixels(toPixels) && toPixels.m11() == toPixels.m22() && toPixels.m11() >= 1;
    return whole ? toPixels.m11() : 0;
}

} // namespace altivane
