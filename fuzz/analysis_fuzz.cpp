// Any bytes as a design file, applied, its motor confirmed as the program does after Open, and
// the whole analysis run. Beyond not crashing, hanging or reading out of bounds: a finished run
// holds only finite figures, and a second run over the same input gives the same outcome bit for bit.
#include "fuzzinput.h"

#include "analysis/analysis.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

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
    const auto input = fuzzcheck::DesignFrom(data, size);
    if (!input)
        return 0;
    const auto first = altivane::RunAnalysis(input->Design, input->Engine);
    const auto second = altivane::RunAnalysis(input->Design, input->Engine);
    fuzzcheck::Require(bool(first) == bool(second));
    if (!first) {
        fuzzcheck::Require(first.error() == second.error());
        return 0;
    }
    fuzzcheck::Require(Finite(first.value()) && SameBits(first->Details, second->Details)
                       && first->Result == second->Result);
    return 0;
}
