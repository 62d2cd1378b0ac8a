#pragma once

// What every fuzz target starts from: the fuzzer's bytes as text, and those bytes read as a
// design file, applied and its motor confirmed as the program does after Open.
#include "design/designfile.h"
#include "design/enginecatalogue.h"
#include "design/rocketdesign.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fuzzcheck {

// Stops the run with the input kept when a property does not hold.
inline void Require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

inline std::string_view Bytes(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

struct FuzzedDesign {
    altivane::RocketDesign Design;
    altivane::EngineFigureTexts Engine; // the catalogue's figures for its motor, or empty ones
};

// The bytes as a design file; nothing when they are not one or do not apply.
inline std::optional<FuzzedDesign> DesignFrom(const std::uint8_t *data, std::size_t size)
{
    const auto items = altivane::ReadDesignLine(Bytes(data, size));
    if (!items)
        return std::nullopt;
    auto design = altivane::ApplyDesignItems(*items);
    if (!design)
        return std::nullopt;
    altivane::EngineFigureTexts engine =
        altivane::EngineFigureTextsFor(design->EngineType).value_or(altivane::EngineFigureTexts{});
    return FuzzedDesign{std::move(design).value(), std::move(engine)};
}

} // namespace fuzzcheck
