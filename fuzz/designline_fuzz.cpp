// Any bytes through the design-file reader and the applier. Beyond not crashing, hanging or
// reading out of bounds, the writer must give back what the reader found: items without a
// double quote survive a write and a second read unchanged.
#include "fuzzinput.h"

#include "design/designfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto items = altivane::ReadDesignLine(fuzzcheck::Bytes(data, size));
    if (!items)
        return 0;

    const auto design = altivane::ApplyDesignItems(*items);
    if (design) {
        // An applied design is whole: writing it and applying it again changes nothing.
        const auto again = altivane::ApplyDesignItems(altivane::DesignItems(design.value()));
        fuzzcheck::Require(again && again.value() == design.value());
    }

    for (const std::string &item : *items) {
        if (item.find('"') != std::string::npos)
            return 0;
    }
    const auto reread = altivane::ReadDesignLine(altivane::WriteDesignLine(*items));
    fuzzcheck::Require(reread && *reread == *items);
    return 0;
}
