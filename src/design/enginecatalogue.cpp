/*
 * Holds the fixed motor table and answers lookups on it by exact designation. It can return the
 * raw row, the designations offered in the lists (every row but one) or the row's figures as
 * display texts. The display texts are formatted once, on the first call to EngineFigureTextsFor,
 * and are then picked by the row's position in the table.
 */
#include "design/enginecatalogue.h"

#include "design/numbers.h"

#include <array>

namespace altivane {

namespace {

// Find and EngineFigureTextsFor still find this row; only ListItems leaves it out.
constexpr std::string_view UnlistedDesignation = "A8-5"; // a full row, but not offered in the lists

// Columns: designation, engine mass, propellant mass, total impulse, thrust duration, delay. For
// example, B4-2 weighs 19.8 g with 8.33 g of propellant, gives 5 N·s over 1.2 s and has a 2 s
// delay.
constexpr std::array<EngineSpec, 20> Catalogue{{
    {"1/2A3-2", 5.6, 1.75, 1.25, 0.36, 2},
    {"1/2A3-4", 5.6, 1.75, 1.25, 0.36, 4},
    {"1/2A6-2", 15.5, 1.56, 1.25, 0.36, 2},
    {"A10-3", 7.9, 3.78, 2.5, 0.86, 3},
    {"A3-4", 7.6, 3.5, 2.5, 0.86, 4},
    {"A8-3", 16.2, 3.12, 2.5, 0.32, 3},
    {"A8-5", 16.2, 3.12, 2.5, 0.32, 5},
    {"B4-2", 19.8, 8.33, 5, 1.2, 2},
    {"B4-4", 21, 8.33, 5, 1.1, 4},
    {"B4-6", 21, 8.33, 5, 1.1, 6},
    {"B6-2", 19.3, 6.24, 5, 0.83, 2},
    {"B6-4", 20.1, 6.24, 5, 0.83, 4},
    {"B6-6", 20.1, 6.24, 5, 0.83, 6},
    {"C5-3", 25.5, 12.7, 10, 2.1, 3},
    {"C6-3", 24.9, 12.48, 10, 1.7, 3},
    {"C6-5", 25.8, 12.48, 10, 1.7, 5},
    {"C6-7", 25.8, 12.48, 10, 1.7, 7},
    {"D12-3", 42.2, 24.93, 20, 1.7, 3},
    {"D12-5", 43.1, 24.93, 20, 1.7, 5},
    {"D12-7", 43.1, 24.93, 20, 1.7, 7},
}};

} // namespace

std::span<const EngineSpec> EngineCatalogue::Rows()
{
    return Catalogue;
}

std::optional<EngineSpec> EngineCatalogue::Find(std::string_view designation)
{
    for (const EngineSpec &row : Catalogue) {
        // Designations in the table are all distinct, so at most one row can match.
        if (row.Designation == designation)
            return row;
    }
    return std::nullopt;
}

std::vector<std::string_view> EngineCatalogue::ListItems()
{
    std::vector<std::string_view> items;
    for (const EngineSpec &row : Catalogue) {
        if (row.Designation != UnlistedDesignation)
            items.push_back(row.Designation);
    }
    return items;
}

std::string FormatEngineValue(double value)
{
    return ShortestDecimal(value);
}

std::optional<EngineFigureTexts> EngineFigureTextsFor(std::string_view designation)
{
    // The catalogue is constant: its texts are made once.
    static const std::array<EngineFigureTexts, Catalogue.size()> texts = [] {
        std::array<EngineFigureTexts, Catalogue.size()> made;
        for (std::size_t i = 0; i < Catalogue.size(); ++i) {
            const EngineSpec &row = Catalogue[i];
            made[i] = EngineFigureTexts{FormatEngineValue(row.EngineMass), FormatEngineValue(row.PropellantMass),
                                        FormatEngineValue(row.TotalImpulse), FormatEngineValue(row.ThrustDuration),
                                        FormatEngineValue(row.DelayTime), std::string(row.Designation)};
        }
        return made;
    }();
    for (std::size_t i = 0; i < Catalogue.size(); ++i) {
        // The same exact scan as Find; the matching index selects that row's prepared texts.
        if (Catalogue[i].Designation == designation)
            return texts[i];
    }
    return std::nullopt;
}

} // namespace altivane
