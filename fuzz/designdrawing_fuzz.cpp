// Any bytes as a design file, drawn as the design view draws it and laid out as fin templates:
// finite coordinates, at most 20 pages, no '?' in any text, each input under 10 ms.
#include "checksheets.h"

#include "design/designfile.h"
#include "design/enginecatalogue.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const auto items = altivane::ReadDesignLine(bytes);
    if (!items)
        return 0;
    const auto design = altivane::ApplyDesignItems(*items);
    if (!design)
        return 0;
    const altivane::EngineFigureTexts engine =
        altivane::EngineFigureTextsFor(design->EngineType).value_or(altivane::EngineFigureTexts{});
    fuzzcheck::WithinTime([&] {
        const altivane::DesignDrawing drawing = altivane::DrawDesign(design.value(), engine);
        fuzzcheck::CheckDrawing(drawing);
        fuzzcheck::CheckSheets(altivane::LayOutTemplates(drawing, design->RocketName), design->RocketName);
    });
    return 0;
}
