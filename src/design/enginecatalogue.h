#pragma once

#include "design/rocketdesign.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace altivane {

// One motor of the catalogue: masses in g, impulse in N·s, times in s.
struct EngineSpec {
    std::string_view Designation;
    double EngineMass;
    double PropellantMass;
    double TotalImpulse;
    double ThrustDuration;
    int DelayTime;
};

// The fixed table of twenty motors, in the order in which rows are tried.
class EngineCatalogue
{
public:
    static std::span<const EngineSpec> Rows();

    // The row whose designation equals the text exactly (case-sensitive, nothing trimmed).
    static std::optional<EngineSpec> Find(std::string_view designation);

    // The 19 designations offered in the drop-down lists: every row but "A8-5", in table order.
    static std::vector<std::string_view> ListItems();
};

// A figure as the engine display fields show it: the shortest plain decimal text.
std::string FormatEngineValue(double value);

// What the confirm button writes for a designation: the five figures of its catalogue row as the
// engine display fields show them, or nothing when no row has that designation (the fields then
// keep what they showed).
std::optional<EngineFigureTexts> EngineFigureTextsFor(std::string_view designation);

} // namespace altivane
