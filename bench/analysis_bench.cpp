// One analysis run of the reference design (read the field texts, compute, the published result)
// against a plain C++ kernel doing the same parsing, arithmetic and result texts, timed in
// interleaved rounds in the same run. Prints both, the ratio and the goal.
#include "analysis/analysis.h"
#include "design/designfile.h"
#include "pairtiming.h"
#include "referencekernel.h"

#include "fixtures/referencedesign.h"

#include <benchmark/benchmark.h>

#include <cstdio>

int main()
{
    using namespace altivane;
    const RocketDesign design = testing_designs::ReferenceDesign();
    const EngineFigureTexts engine = testing_designs::ReferenceMotor();

    // The reference reads the same texts: the design's fields as the items of its file.
    const DesignItemList texts = DesignItems(design);
    reference::Items items;
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = texts[i];

    std::int32_t ourAltitude = 0, referenceAltitude = 0;
    auto ours = [&] {
        auto run = RunAnalysis(design, engine);
        benchmark::DoNotOptimize(run);
        ourAltitude = run ? run->Result.Altitude : -1;
    };
    auto plain = [&] {
        const reference::Inputs in = reference::Read(items);
        const reference::Motor motor = reference::ReadMotor(engine.EngineMass, engine.PropellantMass,
                                                            engine.TotalImpulse, engine.ThrustDuration, engine.DelayTime);
        reference::Result result = reference::Publish(in, engine.Designation, reference::Compute(in, motor));
        benchmark::DoNotOptimize(result);
        referenceAltitude = result.Altitude;
    };
    const bench::Pair pair = bench::TimePair(ours, plain);
    std::printf("one analysis run of the reference design (CPU time, median of interleaved rounds)\n");
    bench::PrintPair("RunAnalysis", "plain C++ kernel", pair, 1e9, "ns", 1.2);
    std::printf("altitude: %d m (kernel: %d m)\n", ourAltitude, referenceAltitude);
}
