#pragma once

#include "analysis/advice.h"
#include "design/rocketdesign.h"

#include <optional>
#include <string>
#include <vector>

namespace altivane {

// A point of the side view [mm]: X from the nose tip towards the tail, Y up from the axis.
struct PointMm {
    double X = 0;
    double Y = 0;
    bool operator==(const PointMm &) const = default;
};
using OutlineMm = std::vector<PointMm>; // a closed outline, the last point joined to the first

// One fin as cut from a sheet [mm]: root chord a, tip chord b, sweep m (root leading edge to tip
// leading edge, along the body), span s (body surface to tip).
struct FinShape {
    double RootChord = 0;
    double TipChord = 0;
    double Sweep = 0;
    double Span = 0;
};

// A marker on the axis: its position from the nose tip [mm] and its caption ("重心 290.0 mm"),
// or why it cannot be placed yet, as a run would say it ("ボディーチューブ 直径 (db) が空欄です").
struct AxisMarker {
    std::optional<double> Position;
    std::string Caption;
    std::string Missing;
};

// The stability between the two markers, as the advice judges it.
struct StabilityFigure {
    float Ratio = 0;       // in body diameters, positive when the centre of pressure is behind
    StabilityBand Band{};
    std::string Caption;   // "安定比 0.86"
    std::string Advice;    // the band's sentence of the advice
};

// Everything the design view draws. Parts whose fields are not numbers yet are absent; the
// markers are placed with the analysis's own readers and steps, so they stand where a
// simulation run would put them and are blamed as a run blames them.
struct DesignDrawing {
    std::optional<OutlineMm> Nose;
    std::optional<OutlineMm> Body;
    std::optional<OutlineMm> Lug;    // on top of the body, halfway along it (the design has no lug position)
    std::vector<OutlineMm> Fins;     // two fins in profile, above and below the body
    std::optional<FinShape> Fin;
    std::optional<int> FinCount;     // as the analysis reads it
    std::optional<double> BodyDiameter; // [mm]
    double Length = 0;               // from the nose tip to the rearmost part drawn [mm]
    AxisMarker Cg;                   // centre of gravity
    AxisMarker Cp;                   // centre of pressure
    std::optional<StabilityFigure> Stability;
    std::string Missing;             // why a run would stop, in the run's blame order and words; empty when it would not
    bool Refused = false;            // nothing drawn: Missing names the field beyond what can be drawn
    std::vector<std::string> Notes;  // geometry that cannot be built; it never stops the analysis
};

// What can be drawn and printed: no length beyond 10 m, no more than 20 pages of templates, no
// more fins on the marking guide than can be told apart.
inline constexpr double LargestDrawnLength = 10000; // [mm]
inline constexpr int MostTemplatePages = 20;
inline constexpr int MostMarkedFins = 60;            // 6 degrees apart

// The side view of a design and its engine display fields. A length beyond LargestDrawnLength
// (or a figure that would not be finite) draws nothing: Missing says which field, and Refused is set.
DesignDrawing DrawDesign(const RocketDesign &design, const EngineFigureTexts &engine);

// Fin templates and the fin-marking guide on A4 sheets [mm], from the page's top-left corner, Y down.
inline constexpr double SheetWidth = 210;
inline constexpr double SheetHeight = 297;
inline constexpr double CheckLineLength = 100; // printed to confirm that nothing was scaled

struct SheetLine {
    PointMm From;
    PointMm To;
};
struct SheetText {
    PointMm At; // left end of the base line
    std::string Text;
};
struct TemplatePage {
    std::vector<OutlineMm> Strips;   // pieces of the marking guide, cut lines
    std::vector<OutlineMm> Fins;     // fin outlines, cut lines
    std::vector<SheetLine> Lines;    // marks, dimension lines and the check line
    std::vector<SheetText> Texts;
};

// Where the guide's marks fall along the strip [mm from its left end], one row per fin count.
struct MarkingRow {
    int FinCount = 0;
    std::vector<double> Marks;
};
struct MarkingGuide {
    double Length = 0; // the tube's circumference, π × db
    std::vector<MarkingRow> Rows; // 3, 4 and 6 fins, and the design's own count when it is another
    double LugMark = 0; // halfway between the first two fins of the design's count
};
MarkingGuide FinMarkingGuide(double bodyDiameter, int finCount);

struct TemplateSheets {
    std::vector<TemplatePage> Pages; // empty when Missing says why
    std::string Missing;
    std::vector<std::string> Notes;
};

// The sheets to print: the check line, the marking guide, then each fin's outline with its
// dimensions a, b, m and s, as many pages as they need. No pages, and Missing says why, for a
// refused drawing, a length beyond LargestDrawnLength, more than MostMarkedFins fins or more
// than MostTemplatePages pages.
TemplateSheets LayOutTemplates(const DesignDrawing &drawing, const std::string &rocketName);

} // namespace altivane
