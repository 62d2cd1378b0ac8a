#include "tools/motorguide.h"

#include "../tests/fixtures/designs.h"

#include <benchmark/benchmark.h>

namespace {

// The whole motor guide of the reference design: twenty analysis runs with their ejection timing.
void ReferenceDesignGuide(benchmark::State &state)
{
    const altivane::RocketDesign design = altivane::testing_designs::ReferenceDesign();
    for (auto _ : state) {
        auto rows = altivane::MotorGuide(design);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(ReferenceDesignGuide)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
