#include "tools/trackingsheet.h"

#include "tools/twostation.h"

#include <array>
#include <cmath>
#include <numbers>

namespace altivane {

namespace {

constexpr double Margin = 15;       // [mm] on every side
constexpr double LineStep = 6;      // [mm] between lines of text
constexpr double RowHeight = 8;     // [mm] of a flight's row, room to write by hand
constexpr double TextLift = 2.5;    // [mm] from a row's lower line up to its text's base line
constexpr int ArcPieces = 16;       // straight pieces of a drawn angle mark
constexpr double Degree = std::numbers::pi / 180;

struct Column {
    const char *Caption;
    double Width; // [mm]
};
// 180 mm across: the sheet's width less the margins.
constexpr std::array<Column, 10> Columns = {{
    {"回", 8},           {"時刻", 16},      {"エンジン", 18}, {"方位角 A1", 20}, {"仰角 E1", 18},
    {"方位角 A2", 20},   {"仰角 E2", 18},   {"目の高さ T", 20}, {"高度 [m]", 22}, {"一致度", 20},
}};

PointMm Along(PointMm from, double length, double angle) // angle from the page's +X, counter-clockwise as seen
{
    return {from.X + length * std::cos(angle), from.Y - length * std::sin(angle)};
}

void Arc(TemplatePage &page, PointMm centre, double radius, double from, double to)
{
    for (int i = 0; i < ArcPieces; ++i) {
        const double a = from + (to - from) * i / ArcPieces;
        const double b = from + (to - from) * (i + 1) / ArcPieces;
        page.Lines.push_back({Along(centre, radius, a), Along(centre, radius, b)});
    }
}

void Station(TemplatePage &page, PointMm at) // a small triangle standing on the point
{
    const PointMm left{at.X - 2.5, at.Y + 2}, right{at.X + 2.5, at.Y + 2}, top{at.X, at.Y - 2.5};
    page.Lines.push_back({left, right});
    page.Lines.push_back({right, top});
    page.Lines.push_back({top, left});
}

std::string Blank(const std::string &known)
{
    return known.empty() ? std::string("＿＿＿＿＿＿＿＿") : known;
}

} // namespace

TemplatePage TrackingSheet(const TrackingSheetFacts &facts)
{
    TemplatePage page;
    const auto text = [&](double x, double y, std::string line) { page.Texts.push_back({{x, y}, std::move(line)}); };

    double y = Margin + 4;
    text(Margin, y, "2 点測定 記録用紙");
    y += 2 * LineStep;
    text(Margin, y, "日付 " + Blank(facts.Date));
    text(Margin + 90, y, "場所 " + Blank(facts.Place));
    y += LineStep;
    text(Margin, y, "機体 " + Blank(facts.Rocket));
    text(Margin + 90, y, "エンジン " + Blank(facts.Motor));
    y += LineStep;
    text(Margin, y, "基線の長さ L " + (facts.Baseline.empty() ? std::string("＿＿＿＿") : facts.Baseline) + " m");
    text(Margin + 90, y, "測点 1 の係: ＿＿＿＿  測点 2 の係: ＿＿＿＿");

    // Seen from above: the baseline, the two stations and the point under the peak, with the
    // azimuth each station reads from the baseline towards the rocket.
    const double top = y + 8;
    text(Margin, top + 4, "上から見た図");
    const PointMm s1{Margin + 10, top + 58}, s2{Margin + 100, top + 58};
    const double a1 = 40 * Degree, a2 = 50 * Degree;
    const double baseline = s2.X - s1.X;
    const double d1 = baseline * std::sin(a2) / std::sin(a1 + a2);
    const PointMm under = Along(s1, d1, a1);
    page.Lines.push_back({s1, s2});
    page.Lines.push_back({s1, under});
    page.Lines.push_back({s2, under});
    Station(page, s1);
    Station(page, s2);
    page.Lines.push_back({{under.X - 2, under.Y - 2}, {under.X + 2, under.Y + 2}});
    page.Lines.push_back({{under.X - 2, under.Y + 2}, {under.X + 2, under.Y - 2}});
    Arc(page, s1, 14, 0, a1);
    Arc(page, s2, 14, std::numbers::pi - a2, std::numbers::pi);
    text(s1.X - 8, s1.Y + 8, "測点 1");
    text(s2.X - 8, s2.Y + 8, "測点 2");
    text((s1.X + s2.X) / 2 - 8, s1.Y + 8, "基線 L [m]");
    text(s1.X + 15, s1.Y - 4, "A1");
    text(s2.X - 22, s2.Y - 4, "A2");
    text(under.X + 3, under.Y - 2, "最高点の真下");
    text(s1.X + d1 * std::cos(a1) / 2 - 18, s1.Y - d1 * std::sin(a1) / 2, "d1");

    // From the side: one station's eye, its sight line up to the peak and the elevation it reads.
    const PointMm ground{Margin + 125, top + 58}, foot{Margin + 170, top + 58};
    const PointMm eye{ground.X, ground.Y - 6};
    const double e = 40 * Degree;
    const double run = foot.X - ground.X;
    const PointMm peak{foot.X, eye.Y - run * std::tan(e)};
    text(ground.X - 5, top + 4, "横から見た図（測点 1）");
    page.Lines.push_back({{ground.X - 5, ground.Y}, {foot.X + 3, foot.Y}});
    page.Lines.push_back({ground, eye});
    page.Lines.push_back({eye, {foot.X, eye.Y}});
    page.Lines.push_back({eye, peak});
    page.Lines.push_back({foot, peak});
    Arc(page, eye, 12, 0, e);
    text(ground.X - 9, ground.Y - 1, "T");
    text(eye.X + 13, eye.Y - 3, "E1");
    text(ground.X + 18, ground.Y + 6, "d1");
    text(peak.X - 14, peak.Y + 2, "h1");

    // A row per flight, the caption row first.
    double rowTop = top + 72;
    const double left = Margin, right = SheetWidth - Margin;
    for (int row = 0; row <= TrackingRows + 1; ++row)
        page.Lines.push_back({{left, rowTop + row * RowHeight}, {right, rowTop + row * RowHeight}});
    const double bottom = rowTop + (TrackingRows + 1) * RowHeight;
    double x = left;
    page.Lines.push_back({{x, rowTop}, {x, bottom}});
    for (const Column &column : Columns) {
        text(x + 1, rowTop + RowHeight - TextLift, column.Caption);
        x += column.Width;
        page.Lines.push_back({{x, rowTop}, {x, bottom}});
    }
    for (int row = 1; row <= TrackingRows; ++row)
        text(left + 2, rowTop + (row + 1) * RowHeight - TextLift, std::to_string(row));

    // The working, in words.
    y = bottom + LineStep + 2;
    const char *const lines[] = {
        "測り方: 基線の両端に一人ずつ立ち、最高点のロケットの方位角（基線から、もう一方の測点の側へ測る角度）と",
        "仰角（水平からの角度）を読みます。角度は度、長さはメートルで書きます。",
        "水平距離: d1 = L × sin A2 ÷ sin(A1 + A2)、d2 = L × sin A1 ÷ sin(A1 + A2)（基線と二つの方位角の三角形）。",
        "各測点の高度: h1 = d1 × tan E1 + T、h2 = d2 × tan E2 + T（T は目の高さ）。高度は h1 と h2 の平均です。",
        "一致度: |h1 − h2| ÷ 平均。10 % を超えたら、その記録は疑わしいと考えます。",
    };
    for (const char *line : lines) {
        text(Margin, y, line);
        y += LineStep;
    }
    static_assert(ClosureLimit == 0.10, "the sheet says 10 %");
    return page;
}

} // namespace altivane
