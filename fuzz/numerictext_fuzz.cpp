// Any text through the number reading of a field: it either fails or gives a finite number,
// and the single-precision reading accepts no spelling that the double reading refuses.
#include "design/numerictext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto number = altivane::NumericText(text);
    const auto single = altivane::NumericTextSingle(text);
    if (number && !std::isfinite(number.value()))
        __builtin_trap();
    if (single && (!std::isfinite(single.value()) || !number))
        __builtin_trap();
    return 0;
}
