// Any figures straight into the template layout, past the drawing's own checks: the body
// diameter, the fin's a, b, m and s as doubles and the fin count, as a caller might hand them
// over. Finite coordinates, at most 20 pages, no '?' in any text.
#include "checksheets.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    double figures[5] = {};
    std::int32_t finCount = 0;
    if (size < sizeof figures + sizeof finCount)
        return 0;
    std::memcpy(figures, data, sizeof figures);
    std::memcpy(&finCount, data + sizeof figures, sizeof finCount);

    altivane::DesignDrawing drawing;
    drawing.BodyDiameter = figures[0];
    drawing.Fin = altivane::FinShape{figures[1], figures[2], figures[3], figures[4]};
    drawing.FinCount = finCount;
    fuzzcheck::CheckSheets(altivane::LayOutTemplates(drawing, "型紙"), "型紙");
    return 0;
}
