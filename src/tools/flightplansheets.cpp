/*
 * Lays out the flight plan's two printed pages in millimetres on the sheet, with Y growing down
 * the page. RecoveryPage gives a streamer its cut size as text. For a canopy it draws one sector
 * at true size around SectorApex through Polar, plus the spill-hole arc and corner marks; a canopy
 * wider than the sheet holds gets its dimensions as text instead. LaunchCard writes the plan's
 * events, figures and checks as rows moving down the page. Both pages place text through a running
 * y, and the recovery page adds CheckLine's scale bar so the print scale can be checked.
 */
#include "tools/flightplansheets.h"

#include <cmath>
#include <numbers>

namespace altivane {

namespace {

// [mm] used both as the left edge of the text and as the top of the launch card.
constexpr double Margin = 20;
constexpr double LineStep = 6;     // [mm] between lines of text
constexpr double MarkLength = 6;   // [mm] of a shroud-line mark, outwards from the corner
constexpr int ArcPieces = 48;      // straight pieces of a drawn arc

// Angle 0 points straight down the page, so sin gives the X offset and cos the Y offset, and a
// sector from -half to half hangs symmetrically below the apex; radius 150 at angle 0 gives (105,
// 190).
PointMm Polar(double radius, double angle) // angle from straight down the page
{
    return {SectorApex.X + radius * std::sin(angle), SectorApex.Y + radius * std::cos(angle)};
}

// A horizontal line of CheckLineLength with 4 mm ticks at both ends, labelled "100 mm", with the
// page title 6 mm above it.
void CheckLine(TemplatePage &page, const std::string &title)
{
    const PointMm at = RecoveryCheckLine;
    page.Lines.push_back({at, {at.X + CheckLineLength, at.Y}});
    page.Lines.push_back({{at.X, at.Y - 2}, {at.X, at.Y + 2}});
    page.Lines.push_back({{at.X + CheckLineLength, at.Y - 2}, {at.X + CheckLineLength, at.Y + 2}});
    page.Texts.push_back({{at.X + CheckLineLength + 3, at.Y + 1.5}, "100 mm"});
    page.Texts.push_back({{Margin, at.Y - 6}, title});
}

// Octagon breaks out of the switch to the final return, so every path returns a name.
std::string_view ShapeName(CanopyShape shape)
{
    switch (shape) {
    case CanopyShape::Round: return "円形";
    case CanopyShape::Hexagon: return "六角形";
    case CanopyShape::Octagon: break;
    }
    return "八角形";
}

} // namespace

// A round canopy is cut as eight sectors, like an octagon.
int SectorCount(CanopyShape shape)
{
    return shape == CanopyShape::Hexagon ? 6 : 8;
}

TemplatePage RecoveryPage(const PlanInputs &in, const std::string &rocketName)
{
    TemplatePage page;
    double y = SheetHeight - Margin - 4 * LineStep;
    // Appends a line at the current y, then moves y one LineStep down the page.
    const auto text = [&](std::string line) {
        page.Texts.push_back({{Margin, y}, std::move(line)});
        y += LineStep;
    };
    if (in.Recovery == RecoveryKind::Streamer) {
        CheckLine(page, rocketName + " ストリーマー");
        y = RecoveryCheckLine.Y + 20;
        text("ストリーマー: 幅 " + PlanFigure(in.StreamerWidth, 0) + " mm × 長さ " + PlanFigure(in.StreamerLength, 0)
             + " mm に切ります");
        return page;
    }
    const int sectors = SectorCount(in.Shape);
    const double radius = in.CanopyDiameter / 2;
    // Half the sector's central angle, so the sector spans 2π/sectors; for an octagon, half is
    // 22.5°.
    const double half = std::numbers::pi / sectors;
    // SpillHole is a percentage of the diameter, so the same percentage of the radius gives the
    // hole's radius; D 300 mm at 10 % gives a 15 mm hole radius and a 30 mm hole diameter.
    const double hole = radius * in.SpillHole / 100;
    CheckLine(page, rocketName + " パラシュート (" + std::string(ShapeName(in.Shape)) + ")");
    // The radius is the sector's height below its apex.
    if (radius > SectorFitsWithin) {
        y = RecoveryCheckLine.Y + 20;
        text("直径 " + PlanFigure(in.CanopyDiameter, 0) + " mm の扇形は 1 枚に入りません。半径 " + PlanFigure(radius, 1)
             + " mm、中心角 " + PlanFigure(360.0 / sectors, 1) + "° の扇形を " + std::to_string(sectors) + " 枚分、直接描いてください");
        return page;
    }
    // A round canopy gets ArcPieces + 1 points along its edge; a polygon gets only its two
    // corners, so its edge is a straight chord.
    OutlineMm sector{SectorApex};
    if (in.Shape == CanopyShape::Round) {
        for (int i = 0; i <= ArcPieces; ++i)
            sector.push_back(Polar(radius, -half + 2 * half * i / ArcPieces));
    } else {
        sector.push_back(Polar(radius, -half));
        sector.push_back(Polar(radius, half));
    }
    page.Fins.push_back(sector);
    // Drawn as separate lines, not as part of the outline, so it stays an open arc.
    if (hole > 0) {
        for (int i = 0; i < ArcPieces; ++i)
            page.Lines.push_back({Polar(hole, -half + 2 * half * i / ArcPieces), Polar(hole, -half + 2 * half * (i + 1) / ArcPieces)});
    }
    // Each mark runs MarkLength outwards along a radial edge, past the corner.
    for (const double side : {-half, half})
        page.Lines.push_back({Polar(radius, side), Polar(radius + MarkLength, side)});
    // Text starts 15 mm below the sector's lowest point.
    y = SectorApex.Y + radius + 15;
    text("この扇形 (1/" + std::to_string(sectors) + ") を中心の周りに " + std::to_string(sectors)
         + " 回写して 1 枚のキャノピーにします");
    text("角から角の直径 " + PlanFigure(in.CanopyDiameter, 0) + " mm、スピルホール直径 " + PlanFigure(in.CanopyDiameter * in.SpillHole / 100, 0)
         + " mm、シュラウドライン " + std::to_string(sectors) + " 本 (角の印の位置)");
    return page;
}

TemplatePage LaunchCard(const FlightPlan &plan, const std::string &rocketName)
{
    TemplatePage page;
    double y = Margin;
    const auto text = [&](double x, std::string line) { page.Texts.push_back({{x, y}, std::move(line)}); };
    text(Margin, "打ち上げカード: " + rocketName + "  エンジン " + plan.Motor.Designation);
    y += 2 * LineStep;
    text(Margin, "事象");
    text(Margin + 40, "時刻 [s]");
    text(Margin + 75, "高度 [m]");
    text(Margin + 110, "速度 [m/s]");
    // The rule sits 2 mm below the column headings at 0, 40, 75 and 110 mm from the margin.
    page.Lines.push_back({{Margin, y + 2}, {SheetWidth - Margin, y + 2}});
    for (const PlanEvent &event : plan.Events) {
        y += LineStep;
        text(Margin, std::string(EventText(event.Kind)));
        text(Margin + 40, PlanFigure(event.Time, 2));
        text(Margin + 75, PlanFigure(event.Altitude, 1));
        text(Margin + 110, PlanFigure(event.Speed, 1));
    }
    y += 2 * LineStep;
    text(Margin, "飛行時間 " + PlanFigure(plan.Curve.LandingTime, 1) + " s");
    y += LineStep;
    text(Margin, RodExitAdvice(plan.RodExit));
    y += LineStep;
    text(Margin, RecoveryAdvice(plan.Recovery));
    y += LineStep;
    text(Margin, "流される距離 " + PlanFigure(plan.Drift.Distance, 0) + " m (風速 " + PlanFigure(plan.Drift.Wind, 1) + " m/s)");
    y += 2 * LineStep;
    text(Margin, "打ち上げ前の確認 (目安です。規則そのものに代わるものではありません)");
    page.Lines.push_back({{Margin, y + 2}, {SheetWidth - Margin, y + 2}});
    // Each check takes two lines: its title and verdict, then its text indented 6 mm.
    for (const CheckRow &row : plan.Checks) {
        y += LineStep;
        text(Margin, "□ " + std::string(CheckTitle(row.Id)) + ": " + std::string(CheckVerdictText(row.Verdict)));
        y += LineStep;
        text(Margin + 6, row.Text);
    }
    return page;
}

} // namespace altivane
