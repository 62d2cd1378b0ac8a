// Any bytes as a design file, applied, its motor confirmed as the program does after Open, and
// the whole analysis run. Beyond not crashing, hanging or reading out of bounds: a finished run
// holds only finite figures, and a second run over the same input gives the same outcome bit for bit.
#include "analysis/analysis.h"
#include "design/designfile.h"
#include "design/enginecatalogue.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

bool Finite(const altivane::AnalysisRun &run)
{
    const altivane::SimulationResult &r = run.Result;
    for (const float value : {r.TotalLength, r.BodyDiameter, r.AverageMass, r.CgPosition, r.CpPosition, r.StabilityRatio,
                              r.DragCoefficient, r.BurnoutSpeed}) {
        if (!std::isfinite(value))
            return false;
    }
    for (const altivane::DetailField &field : altivane::DetailFields()) {
        const altivane::DetailValue value = field.Of(run.Details);
        if (const float *number = std::get_if<float>(&value); number && !std::isfinite(*number))
            return false;
    }
    return true;
}

bool SameBits(const altivane::AnalysisDetails &a, const altivane::AnalysisDetails &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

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

    const auto first = altivane::RunAnalysis(design.value(), engine);
    const auto second = altivane::RunAnalysis(design.value(), engine);
    if (bool(first) != bool(second))
        __builtin_trap();
    if (!first) {
        if (!(first.error() == second.error()))
            __builtin_trap();
        return 0;
    }
    if (!Finite(first.value()) || !SameBits(first->Details, second->Details) || !(first->Result == second->Result))
        __builtin_trap();
    return 0;
}
