#include "tools/flightplan.h"

#include "../tests/fixtures/designs.h"

#include <benchmark/benchmark.h>

namespace {

// The whole flight plan of the reference design on C6-5, as the window makes it on each
// keystroke: the analysis run, the curve, rod exit, recovery, drift and the checklist.
void ReferenceDesignPlan(benchmark::State &state)
{
    const altivane::RocketDesign design = altivane::testing_designs::ReferenceDesign();
    const altivane::EngineFigureTexts engine = altivane::testing_designs::ReferenceMotor();
    altivane::PlanInputs inputs;
    inputs.Wind = 3;
    inputs.FieldSize = 100;
    for (auto _ : state) {
        auto plan = altivane::PlanFlight(design, engine, inputs);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(ReferenceDesignPlan)->Unit(benchmark::kMicrosecond);

// The chart's points: the curve sampled at 240 times.
void SampledCurve(benchmark::State &state)
{
    const auto plan = altivane::PlanFlight(altivane::testing_designs::ReferenceDesign(),
                                           altivane::testing_designs::ReferenceMotor(), altivane::PlanInputs{});
    for (auto _ : state) {
        auto samples = altivane::SampleCurve(plan->Curve, 240);
        benchmark::DoNotOptimize(samples);
    }
}
BENCHMARK(SampledCurve)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
