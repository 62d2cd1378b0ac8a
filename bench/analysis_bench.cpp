#include "analysis/analysis.h"

#include "fixtures/referencedesign.h"

#include <benchmark/benchmark.h>

namespace {

// One whole analysis run of the reference design, from the field texts to the published figures.
void ReferenceDesignRun(benchmark::State &state)
{
    const altivane::RocketDesign design = altivane::testing_designs::ReferenceDesign();
    const altivane::EngineFigureTexts engine = altivane::testing_designs::ReferenceMotor();
    for (auto _ : state) {
        auto run = altivane::RunAnalysis(design, engine);
        benchmark::DoNotOptimize(run);
    }
}
BENCHMARK(ReferenceDesignRun);

} // namespace

BENCHMARK_MAIN();
