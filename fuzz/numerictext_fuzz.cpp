// Any text through the number reading of a field: it either fails or gives a finite number,
// and the single-precision reading accepts no spelling that the double reading refuses.
#include "fuzzinput.h"

#include "design/numerictext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text = fuzzcheck::Bytes(data, size);
    const auto number = altivane::NumericText(text);
    const auto single = altivane::NumericTextSingle(text);
    fuzzcheck::Require(!number || std::isfinite(number.value()));
    fuzzcheck::Require(!single || (std::isfinite(single.value()) && number));
    return 0;
}
