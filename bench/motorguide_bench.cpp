// The motor guide of the reference design (the design read once, twenty runs with their ejection
// timing) against a plain C++ kernel that parses once and does the arithmetic twenty times, timed
// in interleaved rounds in the same run. Prints both, the ratio and the goal.
#include "design/designfile.h"
#include "design/enginecatalogue.h"
#include "pairtiming.h"
#include "referencekernel.h"
#include "tools/motorguide.h"

#include "fixtures/designs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

int main()
{
    using namespace altivane;
    const RocketDesign design = testing_designs::ReferenceDesign();

    const DesignItemList texts = DesignItems(design);
    reference::Items items;
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = texts[i];
    std::vector<EngineFigureTexts> figures;
    for (const EngineSpec &engine : EngineCatalogue::Rows())
        figures.push_back(EngineFigureTextsFor(engine.Designation).value());

    std::int32_t ourTop = 0, referenceTop = 0;
    auto ours = [&] {
        auto rows = MotorGuide(design);
        benchmark::DoNotOptimize(rows);
        ourTop = rows[15].Run ? rows[15].Run->Result.Altitude : -1; // C6-5
    };
    auto plain = [&] {
        const reference::Inputs in = reference::Read(items);
        std::vector<std::pair<reference::Result, float>> rows;
        rows.reserve(figures.size());
        for (const EngineFigureTexts &f : figures) {
            const reference::Motor motor =
                reference::ReadMotor(f.EngineMass, f.PropellantMass, f.TotalImpulse, f.ThrustDuration, f.DelayTime);
            const reference::Figures flight = reference::Compute(in, motor);
            rows.emplace_back(reference::Publish(in, f.Designation, flight), reference::ApogeeTimeShown(flight));
        }
        benchmark::DoNotOptimize(rows);
        referenceTop = rows[15].first.Altitude;
    };
    const bench::Pair pair = bench::TimePair(ours, plain);
    std::printf("motor guide of the reference design, 20 motors (CPU time, median of interleaved rounds)\n");
    bench::PrintPair("MotorGuide", "plain C++: parse once + 20 runs", pair, 1e6, "us", 2.0);
    std::printf("C6-5 altitude: %d m (kernel: %d m)\n", ourTop, referenceTop);
}
