// The printed sheets of the design view: a check line, the fin-marking guide and the fin outlines.

#include "tools/designdrawing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <numbers>

namespace altivane {

namespace {

// Blocks start this far in from the left edge, and pages begin and end this far from the top and
// bottom, which leaves 180 mm of usable width.
constexpr double Margin = 15;
constexpr double UsableWidth = SheetWidth - 2 * Margin;
constexpr double RowHeight = 8;      // one row of marks on the guide strip
constexpr double GapBelow = 12;      // between the blocks of a page
constexpr int MostFins = 12;         // copies printed at most, so a stray count cannot fill a printer tray
// Room around a fin outline for its dimension lines and captions.
constexpr double CellLeft = 16, CellRight = 6, CellTop = 12, CellBottom = 16;

// One decimal with a trailing ".0" dropped: 12.0 gives "12", 12.5 gives "12.5", 0 gives "0"; "?"
// appears only if the conversion fails.
std::string Millimetres(double value)
{
    std::array<char, 400> buffer{}; // any double in full: 309 digits, sign, point and decimal
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 1);
    if (error != std::errc())
        return "?";
    std::string text(buffer.data(), end);
    if (text.size() > 2 && text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text;
}

OutlineMm Box(double left, double top, double width, double height)
{
    return {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
}

// Layout cursor shared by every block: it starts with one empty page, y is the next free height on
// the last page, and each block writes at y and then moves it below itself.
struct Sheets {
    std::vector<TemplatePage> pages{TemplatePage{}};
    double y = Margin;

    TemplatePage &Page() { return pages.back(); }
    // Room for a block of the given height below y, on a new page when this one is full.
    // Once past the most pages a print may have, the layout stops adding: it is refused anyway.
    bool Overflowing() const { return int(pages.size()) > MostTemplatePages; }
    void Reserve(double height)
    {
        // A block that does not fit moves to a new page only when the current page already holds
        // something, so a block taller than a page never opens two pages in a row. Example: y =
        // 250 with a 40 mm block gives 290 > 282, and a new page opens.
        if (y + height > SheetHeight - Margin && y > Margin) {
            pages.emplace_back();
            y = Margin;
        }
    }
    void Text(double x, double at, std::string text) { Page().Texts.push_back({{x, at}, std::move(text)}); }
    void Line(double x1, double y1, double x2, double y2) { Page().Lines.push_back({{x1, y1}, {x2, y2}}); }
};

// Starting from y = 15, the title sits at 20, the 100 mm line with its 2 mm end ticks at 34, and
// the cursor ends at 46.
void CheckLine(Sheets &sheets, const std::string &rocketName)
{
    sheets.Text(Margin, sheets.y + 5, rocketName.empty() ? "型紙（実物大）" : rocketName + " の型紙（実物大）");
    sheets.y += 10;
    sheets.Text(Margin, sheets.y + 4, "下の線が 100 mm であることを確かめて下さい（拡大・縮小せずに印刷して下さい）");
    const double at = sheets.y + 9;
    sheets.Line(Margin, at, Margin + CheckLineLength, at);
    sheets.Line(Margin, at - 2, Margin, at + 2);
    sheets.Line(Margin + CheckLineLength, at - 2, Margin + CheckLineLength, at + 2);
    sheets.Text(Margin + CheckLineLength + 3, at + 1.5, "100 mm");
    sheets.y = at + GapBelow;
}

// The strip, cut into pieces no wider than the page; each piece is its own outline.
void Guide(Sheets &sheets, const MarkingGuide &guide, double bodyDiameter)
{
    // One row per fin count plus the lug row, 8 mm each: rows for 3, 4 and 6 fins plus the lug
    // make a 32 mm strip.
    const double rows = double(guide.Rows.size() + 1); // the lug's row last
    const double height = rows * RowHeight;
    sheets.Reserve(8 + height);
    sheets.Text(Margin, sheets.y + 4,
                "胴体の巻き付けガイド（長さ π × db = " + Millimetres(guide.Length) + " mm、db = " +
                    Millimetres(bodyDiameter) + " mm）：切り取って胴体の後端に巻き、印の位置に尾翼を付けます");
    sheets.y += 8;
    // Room for the row captions at the right, so each piece is at most 158 mm; a 60 mm tube's
    // 188.5 mm circumference becomes pieces of 158 and 30.5 mm.
    const double labelRoom = 22;
    const double pieceWidth = UsableWidth - labelRoom;
    // No pieces are added once the page limit is passed, since the print is refused then; a zero
    // or non-number length draws no piece.
    for (double from = 0; from < guide.Length && !sheets.Overflowing(); from += pieceWidth) {
        const double width = std::min(pieceWidth, guide.Length - from);
        sheets.Reserve(height + 4);
        const double top = sheets.y;
        sheets.Page().Strips.push_back(Box(Margin, top, width, height));
        const auto mark = [&](double along, double row) {
            // A mark is drawn on each piece whose span holds it, shifted to that piece's left end,
            // so a mark exactly on a cut appears on both pieces.
            if (along >= from && along <= from + width)
                sheets.Line(Margin + along - from, top + row * RowHeight, Margin + along - from, top + (row + 1) * RowHeight);
        };
        for (std::size_t r = 0; r < guide.Rows.size(); ++r) {
            if (r > 0)
                sheets.Line(Margin, top + double(r) * RowHeight, Margin + width, top + double(r) * RowHeight);
            for (double along : guide.Rows[r].Marks)
                mark(along, double(r));
            sheets.Text(Margin + width + 3, top + (double(r) + 0.7) * RowHeight,
                        std::to_string(guide.Rows[r].FinCount) + " 枚");
        }
        sheets.Line(Margin, top + (rows - 1) * RowHeight, Margin + width, top + (rows - 1) * RowHeight);
        mark(guide.LugMark, rows - 1);
        sheets.Text(Margin + width + 3, top + (rows - 0.3) * RowHeight, from > 0 ? "ラグ（つづき）" : "ラグ");
        sheets.y = top + height + 4;
    }
    // Each piece already left 4 mm below itself, so only the rest of the block gap is added.
    sheets.y += GapBelow - 4;
}

void Fins(Sheets &sheets, const FinShape &fin, int copies)
{
    // Each cell spans from the foremost leading edge to the rearmost trailing edge; a negative
    // sweep widens it to the left. Example: a = 50, b = 25, m = 30 gives a 77 mm cell, and two
    // cells per row at x = 15 and 92, since a third would end at 246.
    const double left = std::min(0.0, fin.Sweep);
    const double right = std::max({fin.RootChord, fin.Sweep + fin.TipChord});
    const double cellWidth = CellLeft + (right - left) + CellRight;
    const double cellHeight = CellTop + fin.Span + CellBottom;
    double x = Margin;
    sheets.Reserve(cellHeight);
    for (int i = 0; i < copies && !sheets.Overflowing(); ++i) {
        // Wraps only when the row already has a cell, so a cell wider than the usable width sits
        // alone on its row.
        if (x > Margin && x + cellWidth > SheetWidth - Margin) {
            x = Margin;
            sheets.y += cellHeight;
            sheets.Reserve(cellHeight);
        }
        // Shifting by −left keeps a forward-swept tip inside the cell; the root is at the cell's
        // bottom, with the tip Span above it because page Y runs down.
        const double x0 = x + CellLeft - left; // root leading edge
        const double root = sheets.y + CellTop + fin.Span;
        const double tip = root - fin.Span;
        sheets.Page().Fins.push_back({{x0, root},
                                          {x0 + fin.RootChord, root},
                                          {x0 + fin.Sweep + fin.TipChord, tip},
                                          {x0 + fin.Sweep, tip}});
        // a below the root, m below that, b above the tip, s to the left.
        sheets.Line(x0, root + 4, x0 + fin.RootChord, root + 4);
        sheets.Text(x0, root + 8, "a = " + Millimetres(fin.RootChord));
        sheets.Line(x0, root + 10, x0 + fin.Sweep, root + 10);
        sheets.Text(x0 + fin.RootChord / 2, root + 8, "m = " + Millimetres(fin.Sweep));
        sheets.Line(x0 + fin.Sweep, tip - 3, x0 + fin.Sweep + fin.TipChord, tip - 3);
        sheets.Text(x0 + fin.Sweep, tip - 5, "b = " + Millimetres(fin.TipChord));
        // At x + 4 the span line stays left of the fin for any sweep, since no fin edge lies left
        // of x + 16.
        const double sLine = x + 4;
        sheets.Line(sLine, root, sLine, tip);
        sheets.Text(x, root + 14, "s = " + Millimetres(fin.Span) + "  根元 ↓ 胴体側（" + std::to_string(i + 1) + "/" +
                                      std::to_string(copies) + "）");
        x += cellWidth;
    }
    sheets.y += cellHeight;
}

// What the sheets cannot hold, as one line naming the field and the limit; "" when printable.
std::string Unprintable(double bodyDiameter, const FinShape &fin, int finCount)
{
    // The negated comparison counts NaN as beyond the limit, so a non-number also refuses the
    // print.
    const auto beyond = [](double length) { return !(std::abs(length) <= LargestDrawnLength); };
    const std::string limit = " が 10 m より大きいため、型紙を印刷できません";
    if (beyond(bodyDiameter))
        return "ボディーチューブ 直径 (db)" + limit;
    if (beyond(fin.RootChord) || beyond(fin.TipChord) || beyond(fin.Sweep) || beyond(fin.Span))
        return "尾翼の a・b・m・s のどれか" + limit;
    if (finCount > MostMarkedFins)
        return "尾翼 フィンの枚数 が " + std::to_string(MostMarkedFins) + " 枚より多いため、型紙を印刷できません";
    return {};
}

} // namespace

TemplateSheets LayOutTemplates(const DesignDrawing &drawing, const std::string &rocketName)
{
    TemplateSheets result;
    // Refusals come in order: a refused drawing passes its reason on, then a missing diameter,
    // then a missing fin shape or count, then sizes the sheets cannot hold.
    if (drawing.Refused) {
        result.Missing = drawing.Missing;
        return result;
    }
    if (!drawing.BodyDiameter) {
        result.Missing = "ボディーチューブ 直径 (db) を入力して下さい";
        return result;
    }
    if (!drawing.Fin || !drawing.FinCount) {
        result.Missing = "尾翼のフィンの枚数・a・b・m・s を入力して下さい";
        return result;
    }
    const FinShape &fin = *drawing.Fin;
    if (std::string refusal = Unprintable(*drawing.BodyDiameter, fin, *drawing.FinCount); !refusal.empty()) {
        result.Missing = std::move(refusal);
        return result;
    }
    // An unbuildable fin still gets the check line and marking guide; only its outlines are left
    // out.
    const bool buildable = fin.RootChord > 0 && fin.TipChord >= 0 && fin.Span > 0;
    if (!buildable)
        result.Notes.push_back("作れない尾翼の形なので、尾翼の型紙は印刷しません");

    Sheets sheets;
    CheckLine(sheets, rocketName);
    Guide(sheets, FinMarkingGuide(*drawing.BodyDiameter, *drawing.FinCount), *drawing.BodyDiameter);
    // A negative count prints no outline, and a count above MostFins prints MostFins copies with a
    // note.
    int copies = std::clamp(*drawing.FinCount, 0, MostFins);
    if (*drawing.FinCount > MostFins)
        result.Notes.push_back("尾翼の型紙は " + std::to_string(MostFins) + " 枚分まで印刷します");
    if (buildable && copies > 0) {
        const double width = CellLeft + std::max({fin.RootChord, fin.Sweep + fin.TipChord}) -
                             std::min(0.0, fin.Sweep) + CellRight;
        // A cell larger than the area inside the margins is still laid out, and only a note is
        // added.
        if (width > SheetWidth - 2 * Margin || CellTop + fin.Span + CellBottom > SheetHeight - 2 * Margin)
            result.Notes.push_back("尾翼が A4 の用紙に収まりません（はみ出した部分は印刷されません）");
        Fins(sheets, fin, copies);
    }
    // Past MostTemplatePages the pages are dropped and the notes cleared, so Missing is the only
    // message returned.
    if (sheets.Overflowing()) {
        result.Missing = "型紙が " + std::to_string(MostTemplatePages) + " ページを超えるため、印刷できません（ボディーチューブ 直径 (db) と尾翼の大きさを確かめて下さい）";
        result.Notes.clear();
        return result;
    }
    result.Pages = std::move(sheets.pages);
    return result;
}

} // namespace altivane
