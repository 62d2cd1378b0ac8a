/*
 * Tests DrawDesign, which turns a design and a motor into a to-scale side view in millimetres. The
 * view holds outlines for the nose, body, lug and fins, markers for the centre of gravity and the
 * centre of pressure, a stability band with its advice, notes on geometry that cannot be built,
 * and one Missing line. It also tests LayOutTemplates and FinMarkingGuide, which turn that drawing
 * into pages to print and cut out at true size. Many tests compare results with RunAnalysis, so
 * the view and a run must read fields, compute the markers and blame a faulty field in the same
 * way. The parameterised suites cover partly filled designs, matching blame and absurd sizes,
 * which must be refused with one line rather than drawn with non-finite coordinates or spread over
 * countless pages.
 */
#include "tools/designdrawing.h"
#include "design/designfile.h"

#include "analysis/failurereason.h"
#include "design/failuremessages.h"

#include "analysis/analysis.h"
#include "fixtures/designs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <tuple>

namespace altivane {
namespace {

using testing_designs::ReferenceDesign;
using testing_designs::ReferenceMotor;

// Used to measure the true length of template edges, which need not lie along an axis.
double Distance(PointMm a, PointMm b)
{
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// Notes are full sentences, so the tests look for a key phrase within a note instead of comparing
// the whole text.
bool HasNote(const DesignDrawing &drawing, std::string_view part)
{
    return std::any_of(drawing.Notes.begin(), drawing.Notes.end(),
                       [part](const std::string &note) { return note.find(part) != std::string::npos; });
}

TEST(DesignDrawing, ReferenceDesignHasItsMarkersWhereTheRunPutsThem)
{
    const DesignDrawing drawing = DrawDesign(ReferenceDesign(), ReferenceMotor());
    ASSERT_TRUE(drawing.Cg.Position && drawing.Cp.Position && drawing.Stability);
    // With method 1, the centre of gravity is the hang distance XG of the reference design, 290
    // mm.
    EXPECT_DOUBLE_EQ(*drawing.Cg.Position, 290.0);
    EXPECT_NEAR(*drawing.Cp.Position, 311.26, 0.01); // 31.126 cm
    EXPECT_EQ(drawing.Cg.Caption, "重心 290.0 mm");
    EXPECT_EQ(drawing.Cp.Caption, "圧力中心 311.3 mm");
    // The ratio is (311.26 − 290) / 24.8 = 0.857, shown as 0.86.
    EXPECT_EQ(drawing.Stability->Caption, "安定比 0.86");
    EXPECT_EQ(drawing.Stability->Band, StabilityBand::Ideal);
    EXPECT_EQ(drawing.Stability->Advice, "重心と圧力中心が理想的な位置にあるので、良好な飛行が期待できます。");
    EXPECT_TRUE(drawing.Missing.empty()) << drawing.Missing;
    EXPECT_TRUE(drawing.Notes.empty());

    // The same figures as a whole run, to the last bit.
    const auto run = RunAnalysis(ReferenceDesign(), ReferenceMotor());
    ASSERT_TRUE(run);
    // The run keeps the centre of pressure in centimetres as a float, so the millimetre value
    // divided by 10 and narrowed to float must match it exactly.
    EXPECT_EQ(float(*drawing.Cp.Position / 10), run->Details.CentreOfPressure.CpPosition);
    EXPECT_EQ(drawing.Stability->Ratio, run->Details.StabilityRatio);
    // The position where the band's sentence is found, plus its length, equals the length of the
    // run's advice only when the advice ends with that sentence.
    EXPECT_EQ(drawing.Stability->Advice.size() + run->Result.Advice.find(drawing.Stability->Advice),
              run->Result.Advice.size()); // the run's advice ends with the band's sentence
}

TEST(DesignDrawing, ReferenceOutlineIsToScale)
{
    const DesignDrawing drawing = DrawDesign(ReferenceDesign(), ReferenceMotor());
    ASSERT_TRUE(drawing.Nose && drawing.Body && drawing.Lug);
    // The side view draws two fins, above and below the tube, whatever the count; FinCount carries
    // the real number.
    ASSERT_EQ(drawing.Fins.size(), 2u);
    EXPECT_EQ(drawing.Nose->front(), (PointMm{0, 0}));
    const auto [lowX, highX] = std::minmax_element(drawing.Nose->begin(), drawing.Nose->end(),
                                                   [](PointMm a, PointMm b) { return a.X < b.X; });
    EXPECT_DOUBLE_EQ(lowX->X, 0);
    // The nose runs from the tip at X = 0 to the shoulder at Xn = 70.
    EXPECT_DOUBLE_EQ(highX->X, 70);
    // The body runs from 70 to 70 + 300 = 370, and its half-diameter is 24.8 / 2 = 12.4.
    EXPECT_EQ(*drawing.Body, (OutlineMm{{70, -12.4}, {370, -12.4}, {370, 12.4}, {70, 12.4}}));
    // The lug sits on the upper surface of the tube, from 12.4 up to 12.4 + 5 = 17.4.
    EXPECT_EQ(*drawing.Lug, (OutlineMm{{205, 12.4}, {235, 12.4}, {235, 17.4}, {205, 17.4}}));
    // The upper fin: root a on the body at Xf, tip b at the span, its leading edge swept back by m.
    const OutlineMm &fin = drawing.Fins[0];
    // The points are the root leading and trailing edges, then the tip trailing and leading edges:
    // root 310–370 (a = 60), tip 340–370 (b = 30, m = 30), with the tip at 12.4 + 50.
    EXPECT_EQ(fin, (OutlineMm{{310, 12.4}, {370, 12.4}, {370, 62.4}, {340, 62.4}}));
    // The lower fin mirrors the upper fin below the axis.
    EXPECT_DOUBLE_EQ(drawing.Fins[1][2].Y, -62.4);
    // The drawing ends at the tail of the body, which is also where the fins end here.
    EXPECT_DOUBLE_EQ(drawing.Length, 370);
    EXPECT_EQ(drawing.FinCount, 3);
}

// The ogive meets the tube without a kink and bulges beyond the straight cone; the rounded nose more so.
TEST(DesignDrawing, NoseShapesDifferAsTheyShould)
{
    const auto heightAtMiddle = [](std::optional<TipShape> shape) {
        RocketDesign design = ReferenceDesign();
        design.NoseShape = shape;
        const OutlineMm nose = *DrawDesign(design, ReferenceMotor()).Nose;
        // The upper side runs from the tip to the shoulder; read it at X = 35 between its points.
        for (std::size_t i = 1; i < nose.size(); ++i) {
            const PointMm a = nose[i - 1], b = nose[i];
            // Only segments on the upper side (Y ≥ 0) that straddle X = 35 are used, and the
            // height is interpolated linearly between their ends.
            if (a.Y >= 0 && b.Y >= 0 && a.X <= 35 && b.X >= 35)
                return a.Y + (b.Y - a.Y) * (35 - a.X) / (b.X - a.X);
        }
        // −1 means no segment was found, and it fails every comparison below.
        return -1.0;
    };
    // A straight cone rises linearly from 0 to 12.4 over 70 mm, so at 35 mm it is 6.2 mm high.
    const double cone = 12.4 / 2; // halfway along a straight cone
    EXPECT_NEAR(heightAtMiddle(TipShape::Conical), cone, 1e-9);
    EXPECT_GT(heightAtMiddle(TipShape::Ogive), cone + 2);
    EXPECT_GT(heightAtMiddle(TipShape::Rounded), heightAtMiddle(TipShape::Ogive));
    EXPECT_NEAR(heightAtMiddle(std::nullopt), cone, 1e-9); // drawn as a cone, and said so
    RocketDesign noShape = ReferenceDesign();
    noShape.NoseShape = std::nullopt;
    const DesignDrawing drawing = DrawDesign(noShape, ReferenceMotor());
    // A missing nose shape is drawn as a cone, and a note says that the shape is not given.
    EXPECT_TRUE(HasNote(drawing, "先端の形状"));
    EXPECT_TRUE(drawing.Cp.Position); // the run goes on with the nose left out of the centre of pressure
}

struct PartialCase {
    const char *name;
    std::function<void(RocketDesign &, EngineFigureTexts &)> change;
    // These say whether each marker is expected to be drawn after the change.
    bool cg, cp;
    std::string missing; // the one line the view shows
};

class PartialDesign : public testing::TestWithParam<PartialCase> {};

TEST_P(PartialDesign, MarkersNeedTheirOwnFieldsOnly)
{
    const PartialCase &c = GetParam();
    RocketDesign design = ReferenceDesign();
    EngineFigureTexts engine = ReferenceMotor();
    // Each case changes one thing in the otherwise complete reference design and motor.
    c.change(design, engine);
    const DesignDrawing drawing = DrawDesign(design, engine);
    EXPECT_EQ(bool(drawing.Cg.Position), c.cg);
    EXPECT_EQ(bool(drawing.Cp.Position), c.cp);
    // The stability band needs both markers.
    EXPECT_EQ(bool(drawing.Stability), c.cg && c.cp);
    EXPECT_EQ(drawing.Missing, c.missing);
    // Each marker carries its own reason for being absent, and that reason is empty exactly when
    // the marker is drawn.
    EXPECT_EQ(drawing.Cg.Missing.empty(), c.cg);
    EXPECT_EQ(drawing.Cp.Missing.empty(), c.cp);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartialDesign,
    testing::Values(
        PartialCase{"EmptyDiameter", [](RocketDesign &d, EngineFigureTexts &) { d.BodyDiameter = ""; }, true, false,
                    "ボディーチューブ 直径 (db) が空欄です"},
        PartialCase{"LettersInSpan", [](RocketDesign &d, EngineFigureTexts &) { d.FinSpan = "5O"; }, true, false,
                    "尾翼 s の「5O」は半角の数値として読めません"},
        PartialCase{"FullWidthDigits", [](RocketDesign &d, EngineFigureTexts &) { d.NoseLength = "７０"; }, true, false,
                    "ノーズコーン 長さ (Xn) の「７０」は半角の数値として読めません"},
        // Fields the markers do not need still hold up a run, and the line says so.
        PartialCase{"EmptyBodyLength", [](RocketDesign &d, EngineFigureTexts &) { d.BodyLength = " "; }, true, true,
                    "ボディーチューブ 長さ (Xb) が空欄です"},
        PartialCase{"EmptyMass", [](RocketDesign &d, EngineFigureTexts &) { d.MassWithoutEngine = ""; }, false, true,
                    "重量(ｴﾝｼﾞﾝ含まず) が空欄です"},
        PartialCase{"EmptyHangPoint", [](RocketDesign &d, EngineFigureTexts &) { d.HangCgDistance = ""; }, false, true,
                    "重心距離 (XG) が空欄です"},
        PartialCase{"NoMethod", [](RocketDesign &d, EngineFigureTexts &) { d.Method1Ticked = false; }, false, true,
                    "「方法」のチェックボックスのどちらかをチェックして下さい。"},
        PartialCase{"Method2ZeroMasses",
                    [](RocketDesign &d, EngineFigureTexts &) { d.Method1Ticked = false, d.Method2Ticked = true; },
                    false, true, "方法－2 の重量の合計が 0 のため計算できません"},
        PartialCase{"Method2EmptyBox",
                    [](RocketDesign &d, EngineFigureTexts &) {
                        d.Method2Ticked = true;
                        // Index 3 is the row that the expected line names as the fin.
                        d.ComponentCg[3] = "";
                    },
                    false, true, "重心位置 フィン が空欄です"},
        PartialCase{"ZeroDiameterDivides", [](RocketDesign &d, EngineFigureTexts &) { d.BodyDiameter = "0"; }, true,
                    false, "ボディーチューブ 直径 (db) が 0 のため計算できません"},
        // The markers do not depend on the motor; a run still needs it.
        PartialCase{"NoMotor", [](RocketDesign &, EngineFigureTexts &e) { e = {}; }, true, true,
                    "エンジンが決定されていません"}),
    [](const auto &info) { return info.param.name; });

// The view and a run read through the same reader: for the same broken design both blame the same
// field in the same words (the view showing the main message where the run gives no reason).
struct BlameCase {
    const char *name;
    std::function<void(RocketDesign &, EngineFigureTexts &)> change;
};

class SameBlame : public testing::TestWithParam<BlameCase> {};

TEST_P(SameBlame, AsTheRun)
{
    RocketDesign design = ReferenceDesign();
    EngineFigureTexts engine = ReferenceMotor();
    GetParam().change(design, engine);
    const auto run = RunAnalysis(design, engine);
    ASSERT_FALSE(run);
    // FailureReason may be empty, and then the view must show the main message for the kind of
    // error.
    const std::string reason = FailureReason(run.error(), design);
    EXPECT_EQ(DrawDesign(design, engine).Missing,
              reason.empty() ? std::string(FailureMessage(run.error().Kind())) : reason);
}

// A number too large for the run is also beyond what can be drawn: the view then gives its own
// line with the drawing limit, naming the field the run blames.
TEST(SameBlameField, ANumberBeyondTheDrawingLimit)
{
    RocketDesign design = ReferenceDesign();
    const EngineFigureTexts engine = ReferenceMotor();
    // 1e39 is larger than the largest float, so the run refuses it and blames this field.
    design.LugOuterDiameter = "1e39";
    const auto run = RunAnalysis(design, engine);
    ASSERT_FALSE(run);
    ASSERT_EQ(run.error().Field, DesignField::LugOuterDiameter);
    const std::string caption(DesignItemCaption(DesignItemOf(DesignField::LugOuterDiameter)));
    // rfind with position 0 returns 0 only when Missing starts with the caption followed by the 10
    // m limit.
    EXPECT_EQ(DrawDesign(design, engine).Missing.rfind(caption + " が 10 m より大きい", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameBlame,
    testing::Values(
        // The fin count is item 38, after the fin thickness (16), whatever the window's order.
        BlameCase{"FinCountAndThicknessEmpty", [](RocketDesign &d, EngineFigureTexts &) { d.FinCount = d.FinThickness = ""; }},
        BlameCase{"FinCountEmpty", [](RocketDesign &d, EngineFigureTexts &) { d.FinCount = " "; }},
        BlameCase{"BothMethodsOneBadEach",
                  [](RocketDesign &d, EngineFigureTexts &) {
                      // Both methods are ticked. Method 2 has every mass at 1 and a bad centre of
                      // gravity in row 7, and method 1 lacks its hang distance, so the view must
                      // choose the same fault as the run.
                      d.Method2Ticked = true;
                      d.ComponentMass.fill("1");
                      d.ComponentCg[7] = "x";
                      d.HangCgDistance = "";
                  }},
        BlameCase{"NoMethodOnEmptyDesign", [](RocketDesign &d, EngineFigureTexts &e) { d = RocketDesign(); e = {}; }},
        BlameCase{"BadFieldAndNoMotor", [](RocketDesign &d, EngineFigureTexts &e) { d.FinSweep = "-"; e = {}; }},
        BlameCase{"ZeroRootChord", [](RocketDesign &d, EngineFigureTexts &) { d.FinRootChord = "0"; }}),
    [](const auto &info) { return info.param.name; });

// Method 2 places the centre of gravity from the component table, as the run does.
TEST(DesignDrawing, Method2UsesTheComponentTable)
{
    RocketDesign design = ReferenceDesign();
    design.Method1Ticked = false;
    design.Method2Ticked = true;
    // The masses add up to 10 + 20 + 10 + 25.8 + 5 = 70.8 g.
    design.ComponentMass = {"10", "0", "20", "10", "25.8", "5", "0", "0"};
    // The moments are 10·40 + 20·200 + 10·340 + 25.8·330 + 5·330 = 17964 g·mm.
    design.ComponentCg = {"40", "0", "200", "340", "330", "330", "0", "0"};
    const DesignDrawing drawing = DrawDesign(design, ReferenceMotor());
    ASSERT_TRUE(drawing.Cg.Position);
    EXPECT_NEAR(*drawing.Cg.Position, 253.7, 0.05); // 17964 g·mm / 70.8 g
    const auto run = RunAnalysis(design, ReferenceMotor());
    ASSERT_TRUE(run);
    // As with method 1, the millimetre value divided by 10 must equal the run's float in
    // centimetres exactly.
    EXPECT_EQ(float(*drawing.Cg.Position / 10), run->Details.Mass.CgPosition);
}

TEST(DesignDrawing, BandsFollowTheAdvice)
{
    struct Row {
        const char *hang;
        StabilityBand band;
    };
    // CP at 311.26 mm, d = 24.8 mm: S = (311.26 − XG) / 24.8.
    for (const Row row : {Row{"320", StabilityBand::Negative}, Row{"305", StabilityBand::Overlapping},
                          Row{"290", StabilityBand::Ideal}, Row{"210", StabilityBand::NoseHeavy}}) {
        RocketDesign design = ReferenceDesign();
        design.HangCgDistance = row.hang;
        const DesignDrawing drawing = DrawDesign(design, ReferenceMotor());
        ASSERT_TRUE(drawing.Stability) << row.hang;
        EXPECT_EQ(drawing.Stability->Band, row.band) << row.hang;
        // The advice shown is always the fixed sentence of its band.
        EXPECT_EQ(drawing.Stability->Advice, StabilityAdvice(row.band));
    }
}

TEST(DesignDrawing, UnbuildableGeometryIsNotedButNothingStops)
{
    RocketDesign design = ReferenceDesign();
    design.LugInnerDiameter = "5"; // as wide as the outside
    design.FinSpan = "-5";
    design.FinSweep = "60";        // tip trailing edge at 310 + 60 + 30 = 400, body ends at 370
    const DesignDrawing drawing = DrawDesign(design, ReferenceMotor());
    EXPECT_TRUE(HasNote(drawing, "ランチラグの内径"));
    EXPECT_TRUE(HasNote(drawing, "スパン s"));
    EXPECT_TRUE(HasNote(drawing, "尾翼の後端"));
    EXPECT_TRUE(drawing.Cp.Position && drawing.Cg.Position);
    // The drawing grows to reach the tip trailing edge of the fin, past the end of the body.
    EXPECT_DOUBLE_EQ(drawing.Length, 400);
    // Notes only warn: the run still succeeds on the same design.
    EXPECT_TRUE(RunAnalysis(design, ReferenceMotor()));

    // A zero root chord is noted, unlike a zero tip chord.
    design.FinRootChord = "0";
    EXPECT_TRUE(HasNote(DrawDesign(design, ReferenceMotor()), "翼弦"));
    design = ReferenceDesign();
    design.FinTipChord = "0"; // a pointed fin is a real shape
    // A pointed fin alone produces no note.
    EXPECT_TRUE(DrawDesign(design, ReferenceMotor()).Notes.empty());
}

TEST(DesignDrawing, FinCountDecidesWhetherFinsAreDrawn)
{
    RocketDesign design = ReferenceDesign();
    design.FinCount = "0";
    DesignDrawing drawing = DrawDesign(design, ReferenceMotor());
    EXPECT_TRUE(drawing.Fins.empty());
    ASSERT_TRUE(drawing.Cp.Position);
    // With no fins, the centre of pressure comes from the nose alone: 0.466 × 70 = 32.62 mm.
    EXPECT_NEAR(*drawing.Cp.Position, 0.466 * 70, 0.01); // the nose alone

    design.FinCount = "6";
    drawing = DrawDesign(design, ReferenceMotor());
    // Six fins are still drawn as two outlines, but the extra fins move the centre of pressure
    // aft, from 311.26 to 321.58.
    EXPECT_EQ(drawing.Fins.size(), 2u);
    EXPECT_EQ(drawing.FinCount, 6);
    EXPECT_NEAR(*drawing.Cp.Position, 321.58, 0.01);
}

TEST(DesignDrawing, EmptyDesignDrawsNothingAndAsksForTheFirstField)
{
    RocketDesign design;
    // An empty design and an empty motor.
    const DesignDrawing drawing = DrawDesign(design, {});
    EXPECT_FALSE(drawing.Nose || drawing.Body || drawing.Lug || drawing.Cg.Position || drawing.Cp.Position);
    EXPECT_TRUE(drawing.Fins.empty());
    // The first thing asked for is the method checkbox, before any length.
    EXPECT_EQ(drawing.Missing, "「方法」のチェックボックスのどちらかをチェックして下さい。");
}

TEST(FinMarkingGuide, MarksSplitTheCircumference)
{
    const MarkingGuide guide = FinMarkingGuide(24.8, 3);
    // The guide's length is the tube's circumference: π × 24.8 = 77.911 mm.
    EXPECT_DOUBLE_EQ(guide.Length, std::numbers::pi * 24.8);
    ASSERT_EQ(guide.Rows.size(), 3u);
    EXPECT_EQ(guide.Rows[0].FinCount, 3);
    // The second mark of the three-fin row is one third of the way round: 25.970 mm.
    EXPECT_NEAR(guide.Rows[0].Marks[1], 77.911 / 3, 0.001);
    EXPECT_EQ(guide.Rows[2].Marks.size(), 6u);
    // The lug mark lies halfway between the first two fins: 77.911 / 6 = 12.985 mm.
    EXPECT_DOUBLE_EQ(guide.LugMark, guide.Length / 6); // halfway between the first two of three fins

    const MarkingGuide five = FinMarkingGuide(24.8, 5);
    ASSERT_EQ(five.Rows.size(), 4u);
    EXPECT_EQ(five.Rows.back().FinCount, 5);
}

// Pages hold what the builder cuts out at true size.
TEST(Templates, FinOutlinesAndStripMeasureTheDesign)
{
    const DesignDrawing drawing = DrawDesign(ReferenceDesign(), ReferenceMotor());
    const TemplateSheets sheets = LayOutTemplates(drawing, "基準ロケット");
    ASSERT_EQ(sheets.Pages.size(), 1u);
    const TemplatePage &page = sheets.Pages[0];
    ASSERT_EQ(page.Strips.size(), 1u);
    const OutlineMm &strip = page.Strips[0];
    // The wrap strip is exactly as long as the tube is round.
    EXPECT_NEAR(Distance(strip[0], strip[1]), std::numbers::pi * 24.8, 1e-9);
    ASSERT_EQ(page.Fins.size(), 3u); // one outline per fin
    for (const OutlineMm &fin : page.Fins) {
        EXPECT_NEAR(Distance(fin[0], fin[1]), 60, 1e-9);      // a
        EXPECT_NEAR(Distance(fin[2], fin[3]), 30, 1e-9);      // b
        EXPECT_NEAR(fin[3].X - fin[0].X, 30, 1e-9);           // m
        EXPECT_NEAR(fin[0].Y - fin[3].Y, 50, 1e-9);           // s
        // Each point must stay within the printable width and height of the sheet.
        for (PointMm p : fin) {
            EXPECT_GE(p.X, 0);
            EXPECT_LE(p.X, SheetWidth);
            EXPECT_LE(p.Y, SheetHeight);
        }
    }
    // The page must carry a horizontal line whose length is exactly CheckLineLength.
    const bool hasCheckLine = std::any_of(page.Lines.begin(), page.Lines.end(), [](const SheetLine &line) {
        return line.From.Y == line.To.Y && std::abs(line.To.X - line.From.X - CheckLineLength) < 1e-9;
    });
    EXPECT_TRUE(hasCheckLine);
}

TEST(Templates, ManyOrWideFinsGoOnMorePagesAndAWideTubeOnPieces)
{
    RocketDesign design = ReferenceDesign();
    design.FinCount = "6";
    design.FinSpan = "120";
    design.BodyDiameter = "80"; // 251 mm round: two pieces
    const TemplateSheets sheets = LayOutTemplates(DrawDesign(design, ReferenceMotor()), "");
    // Six fins with a 120 mm span do not fit on one page.
    ASSERT_GE(sheets.Pages.size(), 2u);
    double strip = 0;
    std::size_t fins = 0;
    for (const TemplatePage &page : sheets.Pages) {
        for (const OutlineMm &piece : page.Strips)
            strip += piece[1].X - piece[0].X;
        fins += page.Fins.size();
        for (const auto *outlines : {&page.Strips, &page.Fins}) {
            for (const OutlineMm &outline : *outlines) {
                for (PointMm p : outline)
                    EXPECT_LE(p.Y, SheetHeight - 15) << "below the margin";
            }
        }
    }
    // The pieces together make 80π = 251.33 mm.
    EXPECT_NEAR(strip, std::numbers::pi * 80, 1e-9);
    EXPECT_EQ(fins, 6u);
}

TEST(Templates, SayWhatIsMissing)
{
    RocketDesign design = ReferenceDesign();
    // With no root chord the fins cannot be outlined, so no pages are made, and Missing says why.
    design.FinRootChord = "";
    const TemplateSheets sheets = LayOutTemplates(DrawDesign(design, ReferenceMotor()), "");
    EXPECT_TRUE(sheets.Pages.empty());
    EXPECT_FALSE(sheets.Missing.empty());
}


// Exactly 12 fins print 12 templates without a word; a 13th is left off with a note.
TEST(Templates, TwelveFinsAreTheMostPrinted)
{
    // Each row gives the fin count, the number of outlines expected to print, and whether a note
    // is expected.
    for (const auto &[count, printed, noted] : {std::tuple{"12", 12u, false}, std::tuple{"13", 12u, true}}) {
        RocketDesign design = ReferenceDesign();
        design.FinCount = count;
        const TemplateSheets sheets = LayOutTemplates(DrawDesign(design, ReferenceMotor()), "");
        std::size_t fins = 0;
        for (const TemplatePage &page : sheets.Pages)
            fins += page.Fins.size();
        EXPECT_EQ(fins, printed) << count;
        // A note appears only when a fin has been left off.
        EXPECT_EQ(!sheets.Notes.empty(), noted) << count;
    }
}

// Designs no paper can hold: each is refused at once with one line naming the field and the
// limit, never drawn with non-finite coordinates nor laid out on countless pages.
struct AbsurdCase {
    const char *name;
    std::function<void(RocketDesign &)> change;
    // An empty expected line matches any Missing text, so for those cases only Refused tells the
    // outcomes apart.
    const char *drawingLine;   // "" when the side view can be drawn
    const char *templateLine;  // "" when the templates can be printed
};

class AbsurdDesign : public testing::TestWithParam<AbsurdCase> {};

TEST_P(AbsurdDesign, IsRefusedWithOneLine)
{
    const AbsurdCase &row = GetParam();
    RocketDesign design = ReferenceDesign();
    row.change(design);
    const DesignDrawing drawing = DrawDesign(design, ReferenceMotor());
    const TemplateSheets sheets = LayOutTemplates(drawing, design.RocketName);

    EXPECT_NE(drawing.Missing.find(row.drawingLine), std::string::npos) << drawing.Missing;
    // Refused is set exactly when the side view is expected to be refused.
    EXPECT_EQ(drawing.Refused, *row.drawingLine != '\0');
    EXPECT_NE(sheets.Missing.find(row.templateLine), std::string::npos) << sheets.Missing;
    if (*row.templateLine) {
        // When the templates are refused, no page at all may be laid out.
        EXPECT_TRUE(sheets.Pages.empty());
    }
    // However many fins or pieces there are, the page count is capped at MostTemplatePages.
    EXPECT_LE(sheets.Pages.size(), std::size_t(MostTemplatePages));

    const auto finite = [](const OutlineMm &outline) {
        return std::all_of(outline.begin(), outline.end(), [](PointMm p) { return std::isfinite(p.X) && std::isfinite(p.Y); });
    };
    // Each part is either absent or drawn with finite coordinates only.
    for (const auto *part : {&drawing.Nose, &drawing.Body, &drawing.Lug})
        EXPECT_TRUE(!*part || finite(**part));
    EXPECT_TRUE(std::all_of(drawing.Fins.begin(), drawing.Fins.end(), finite));
    EXPECT_TRUE(std::isfinite(drawing.Length));
    for (const TemplatePage &page : sheets.Pages) {
        for (const SheetText &text : page.Texts)
            EXPECT_EQ(text.Text.find('?'), std::string::npos) << text.Text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, AbsurdDesign,
    testing::Values(
        AbsurdCase{"all-lengths-1e30-mm",
                   [](RocketDesign &d) {
                       // With every length at 1e30, the nose length is the field named first.
                       for (std::string *field : {&d.NoseLength, &d.BodyLength, &d.BodyDiameter, &d.FinRootChord,
                                                  &d.FinTipChord, &d.FinSweep, &d.FinSpan, &d.FinPosition})
                           *field = "1E30";
                   },
                   "ノーズコーン 長さ (Xn) が 10 m より大きいため、描けません",
                   "ノーズコーン 長さ (Xn) が 10 m より大きいため、描けません"},
        AbsurdCase{"hundred-million-fins", [](RocketDesign &d) { d.FinCount = "100000000"; }, "",
                   "尾翼 フィンの枚数 が 60 枚より多いため"},
        AbsurdCase{"body-diameter-10-km", [](RocketDesign &d) { d.BodyDiameter = "10000000"; },
                   "ボディーチューブ 直径 (db) が 10 m より大きい", "ボディーチューブ 直径 (db) が 10 m より大きい"},
        AbsurdCase{"body-diameter-100-m", [](RocketDesign &d) { d.BodyDiameter = "100000"; },
                   "ボディーチューブ 直径 (db) が 10 m より大きい", "ボディーチューブ 直径 (db) が 10 m より大きい"},
        AbsurdCase{"body-diameter-10-m-needs-too-many-pages", [](RocketDesign &d) { d.BodyDiameter = "10000"; }, "",
                   "型紙が 20 ページを超える"},
        AbsurdCase{"ogive-nose-1e79-mm",
                   [](RocketDesign &d) {
                       d.NoseShape = TipShape::Ogive;
                       // 1e79 mm is far beyond the 10 m limit, so the nose is refused before the
                       // ogive is drawn.
                       d.NoseLength = "1E79";
                   },
                   "ノーズコーン 長さ (Xn) が 10 m より大きい", "ノーズコーン 長さ (Xn) が 10 m より大きい"},
        AbsurdCase{"nose-and-body-1e308",
                   [](RocketDesign &d) {
                       // These values are close to the largest double, so summing them would
                       // overflow; the nose is refused first.
                       d.NoseLength = "1E308";
                       d.BodyLength = "1E308";
                   },
                   "ノーズコーン 長さ (Xn) が 10 m より大きい", "ノーズコーン 長さ (Xn) が 10 m より大きい"},
        AbsurdCase{"ogive-nose-10-m-on-a-hair-thin-tube",
                   [](RocketDesign &d) {
                       d.NoseShape = TipShape::Ogive;
                       d.NoseLength = "10000";
                       // A 10 000 mm nose is exactly 10 m, which is not more than the limit, so
                       // the nose is drawn and printed even on a tube 1e-300 mm across.
                       d.BodyDiameter = "1E-300";
                   },
                   "", ""},
        AbsurdCase{"fin-span-far-beyond-the-sheet", [](RocketDesign &d) { d.FinSpan = "1E70"; },
                   "尾翼 s が 10 m より大きい", "尾翼 s が 10 m より大きい"},
        AbsurdCase{"centre-of-gravity-1e30-mm", [](RocketDesign &d) { d.HangCgDistance = "1E30"; },
                   "10 m より大きい", "10 m より大きい"}),
    [](const auto &info) {
        std::string name = info.param.name;
        // Test names may contain only letters, digits and underscores, so each hyphen in a case
        // name becomes an underscore.
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
} // namespace altivane
