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

} // namespace altivane
