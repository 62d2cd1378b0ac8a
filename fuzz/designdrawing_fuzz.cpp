// Any bytes as a design file, drawn as the design view draws it and laid out as fin templates:
// finite coordinates, at most 20 pages, no '?' in any text.
#include "checksheets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto input = fuzzcheck::DesignFrom(data, size);
    if (!input)
        return 0;
    const altivane::DesignDrawing drawing = altivane::DrawDesign(input->Design, input->Engine);
    fuzzcheck::CheckDrawing(drawing);
    fuzzcheck::CheckSheets(altivane::LayOutTemplates(drawing, input->Design.RocketName), input->Design.RocketName);
    return 0;
}
