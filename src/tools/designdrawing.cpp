/*
 * Builds a side view of a rocket in millimetres from the typed design, with x along the axis from
 * the nose tip and y across it. It adds centre-of-gravity and centre-of-pressure markers, a
 * stability figure, and notes on parts that cannot be built. DrawDesign first refuses any design
 * with a typed length beyond the drawable limit. It then fills one DesignDrawing through
 * DrawShape, the two Place functions and JudgeStability, in that order, since stability needs both
 * markers and the body diameter the pressure step leaves behind. Drawings with non-finite geometry
 * are refused afterwards; otherwise the full analysis's failure, if any, is kept as one line.
 * FinMarkingGuide separately spaces fin marks around the body's circumference.
 */
#include "tools/designdrawing.h"

#include "analysis/analysis.h"
#include "analysis/failurereason.h"
#include "design/designfile.h"
#include "design/failuremessages.h"
#include "design/numbers.h"
#include "design/units.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace altivane {

namespace {

constexpr int NoseSteps = 24; // straight pieces per side of a curved nose

// What the user reads for a failure of the run's reader or of a step: the same words a run's
// message box gives below its main text, or the main text itself where that says it all.
std::string Reason(const RunFailure &failure, const RocketDesign &design)
{
    // FailureReason gives the detail line. When it is empty, the main message for the failure's
    // kind is used instead.
    std::string reason = FailureReason(failure, design);
    if (reason.empty())
        reason = std::string(FailureMessage(failure.Kind()));
    return reason;
}

// A number with a fixed count of decimals, "." whatever the process locale.
std::string Fixed(double value, int decimals)
{
    std::array<char, 400> buffer{}; // any double in full: 309 digits, sign, point and decimals
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc())
        return "?";
    return std::string(buffer.data(), end);
}

// A length for drawing [mm], the number as typed; nothing when the run would not read it.
std::optional<double> Millimetres(const RocketDesign &design, DesignField field)
{
    // Goes through the run's reader, so the drawing accepts and rejects the same typed numbers a
    // run does. Infinity or NaN is treated as unreadable.
    const Result<double, RunFailure> number = ReadTypedNumber(design, field);
    if (!number || !std::isfinite(number.value()))
        return std::nullopt;
    return number.value();
}

// Upper side of the nose, tip to shoulder; the lower side is its mirror.
OutlineMm NoseOutline(std::optional<TipShape> shape, double length, double radius)
{
    std::vector<PointMm> upper;
    // Without a chosen shape the nose is drawn as a cone: one straight line from tip to shoulder.
    if (!shape || *shape == TipShape::Conical) {
        upper = {{0, 0}, {length, radius}};
    } else {
        // Ogive: a circular arc meeting the tube without a kink. Rounded: a half ellipse.
        const double rho = (radius * radius + length * length) / (2 * radius);
        for (int i = 0; i <= NoseSteps; ++i) {
            const double x = length * i / NoseSteps;
            const double fromShoulder = length - x;
            double y = 0;
            // √(ρ² − f²) − ρ written as −f² / (√((ρ − f)(ρ + f)) + ρ): finite for a nose much
            // longer than wide, where ρ² would overflow and ∞ − ∞ give NaN.
            if (*shape == TipShape::Ogive)
                y = radius - fromShoulder * fromShoulder
                                 / (std::sqrt(std::max(0.0, (rho - fromShoulder) * (rho + fromShoulder))) + rho);
            else
                y = radius * std::sqrt(std::max(0.0, 1 - (fromShoulder / length) * (fromShoulder / length)));
            // NoseSteps + 1 points run from tip to shoulder, and any negative height left by
            // rounding is clamped to the axis.
            upper.push_back({x, std::max(0.0, y)});
        }
        upper.front().Y = 0; // the tip lies on the axis whatever the rounding
    }
    OutlineMm outline = upper;
    // The lower side runs back from shoulder to tip and skips points on the axis, so the closed
    // outline never repeats the tip. A cone becomes the triangle (0, 0), (L, R), (L, −R).
    for (auto it = upper.rbegin(); it != upper.rend(); ++it) {
        if (it->Y > 0)
            outline.push_back({it->X, -it->Y});
    }
    return outline;
}

OutlineMm Rectangle(double left, double bottom, double right, double top)
{
    // Corners anticlockwise from the lower left, taking y as up.
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

OutlineMm FinOutline(double position, double radius, const FinShape &fin, double side)
{
    // The root lies on the body surface, from position to position plus root chord. The tip is
    // Span further out, with its leading edge moved back by Sweep. Side +1 gives the upper fin and
    // −1 its mirror below.
    return {{position, side * radius},
            {position + fin.RootChord, side * radius},
            {position + fin.Sweep + fin.TipChord, side * (radius + fin.Span)},
            {position + fin.Sweep, side * (radius + fin.Span)}};
}

void PlaceCentreOfGravity(const RocketDesign &design, DesignDrawing &drawing)
{
    AxisMarker &cg = drawing.Cg;
    const Result<MassInputs, RunFailure> inputs = ReadMassInputs(design);
    // A failure to read the inputs is carried on as the mass result's failure, so the reason from
    // either step reaches Missing.
    const Result<MassAndCg, RunFailure> mass =
        inputs ? RunCentreOfGravity(inputs.value()) : Result<MassAndCg, RunFailure>(inputs.error());
    if (!mass) {
        cg.Missing = Reason(mass.error(), design);
        return;
    }
    // The analysis gives centimetres; the drawing works in millimetres.
    cg.Position = double(mass->CgPosition) * CentimetresToMillimetres;
}

void PlaceCentreOfPressure(const RocketDesign &design, DesignDrawing &drawing, float &bodyDiameterCm)
{
    AxisMarker &cp = drawing.Cp;
    const Result<ShapeInputs, RunFailure> inputs = ReadShapeInputs(design);
    const Result<CentreOfPressureFigures, RunFailure> figures =
        inputs ? RunCentreOfPressure(inputs.value()) : Result<CentreOfPressureFigures, RunFailure>(inputs.error());
    if (!figures) {
        cp.Missing = Reason(figures.error(), design);
        return;
    }
    cp.Position = double(figures->CpPosition) * CentimetresToMillimetres;
    // Set only on success. On failure the caller's 0 stays, and JudgeStability never uses it
    // because Cp then has no position.
    bodyDiameterCm = inputs->BodyDiameter;
}

void JudgeStability(DesignDrawing &drawing, float bodyDiameterCm)
{
    if (!drawing.Cg.Position || !drawing.Cp.Position)
        return;
    // Converted back to centimetres in single precision, the form the stability ratio takes
    // together with the body diameter.
    const float cp = float(*drawing.Cp.Position / CentimetresToMillimetres);
    const float cg = float(*drawing.Cg.Position / CentimetresToMillimetres);
    const auto ratio = StabilityRatio(cp, cg, bodyDiameterCm);
    // No ratio means no stability figure; drawing.Stability is left as it was.
    if (!ratio)
        return;
    StabilityFigure figure;
    figure.Ratio = ratio.value();
    figure.Band = StabilityBandOf(figure.Ratio);
    figure.Caption = "安定比 " + Fixed(figure.Ratio, 2);
    figure.Advice = std::string(StabilityAdvice(figure.Band));
    drawing.Stability = figure;
}

void DrawShape(const RocketDesign &design, DesignDrawing &drawing)
{
    // Plain values with flags: g++ 12 sees optionals of double here as maybe uninitialised.
    const auto noseLength = Millimetres(design, DesignField::NoseLength);
    const auto bodyLength = Millimetres(design, DesignField::BodyLength);
    const auto diameter = Millimetres(design, DesignField::BodyDiameter);
    // Only a positive diameter lets round parts be drawn. Without one, the nose, body, lug and fin
    // outlines are skipped, but the notes still come.
    const bool round = diameter && *diameter > 0;
    const double radius = round ? *diameter / 2 : 0;
    if (round)
        drawing.BodyDiameter = *diameter;

    if (noseLength && *noseLength > 0 && round) {
        drawing.Nose = NoseOutline(design.NoseShape, *noseLength, radius);
        // Length grows as each part is drawn, ending at the furthest point reached by nose, body
        // or fins.
        drawing.Length = std::max(drawing.Length, *noseLength);
    }
    if (!design.NoseShape)
        drawing.Notes.push_back("ノーズコーンの先端の形状が選ばれていません（圧力中心にノーズコーンが入りません）");

    // The body starts where the nose ends. It needs a readable nose length even when the nose
    // itself cannot be drawn.
    const bool tube = noseLength && bodyLength && *bodyLength > 0;
    const double bodyStart = tube ? *noseLength : 0;
    const double bodyEnd = tube ? *noseLength + *bodyLength : 0;
    if (tube && round) {
        drawing.Body = Rectangle(bodyStart, -radius, bodyEnd, radius);
        drawing.Length = std::max(drawing.Length, bodyEnd);
    }

    const auto lugLength = Millimetres(design, DesignField::LugLength);
    const auto lugOuter = Millimetres(design, DesignField::LugOuterDiameter);
    const auto lugInner = Millimetres(design, DesignField::LugInnerDiameter);
    if (lugOuter && lugInner && *lugInner >= *lugOuter)
        drawing.Notes.push_back("ランチラグの内径 (dli) が外径 (dlo) 以上です（このランチラグは作れません）");
    if (drawing.Body && lugLength && *lugLength > 0 && lugOuter && *lugOuter > 0) {
        // Centres the lug along the body. With a nose of 100, a body of 300 and a lug of 50, left
        // is 100 + 125 = 225, so the lug runs from 225 to 275. It sits on top of the tube, from
        // the radius to the radius plus the lug's outer diameter.
        const double left = bodyStart + (bodyEnd - bodyStart - *lugLength) / 2;
        drawing.Lug = Rectangle(left, radius, left + *lugLength, radius + *lugOuter);
    }

    // An unreadable fin count leaves FinCount empty, which later stops the fin outlines.
    if (const Result<std::int32_t, RunFailure> count = ReadFinCount(design))
        drawing.FinCount = count.value();
    const auto position = Millimetres(design, DesignField::FinPosition);
    const auto rootChord = Millimetres(design, DesignField::FinRootChord);
    const auto tipChord = Millimetres(design, DesignField::FinTipChord);
    const auto sweep = Millimetres(design, DesignField::FinSweep);
    const auto span = Millimetres(design, DesignField::FinSpan);
    if (span && *span <= 0)
        drawing.Notes.push_back("尾翼のスパン s が 0 以下です（この尾翼は作れません）");
    if ((rootChord && *rootChord <= 0) || (tipChord && *tipChord < 0))
        drawing.Notes.push_back("尾翼の翼弦 a か b が 0 以下です（この尾翼は作れません）");
    if (!(rootChord && tipChord && sweep && span))
        return;
    const FinShape fin{*rootChord, *tipChord, *sweep, *span};
    // The fin's shape is kept whenever its four sizes read, even when position, diameter or count
    // later stop the outlines.
    drawing.Fin = fin;
    // The trailing tip edge lies at position + sweep + tip chord and is compared with the end of
    // the tube.
    if (tube && position && *position + fin.Sweep + fin.TipChord > bodyEnd)
        drawing.Notes.push_back("尾翼の後端がボディーチューブの後端より後ろにあります（全長は尾翼の後端までになります）");
    if (!(position && round && drawing.FinCount && *drawing.FinCount > 0))
        return;
    // Only two fins are drawn, one above and one below the axis, whatever the count.
    drawing.Fins = {FinOutline(*position, radius, fin, 1), FinOutline(*position, radius, fin, -1)};
    // The furthest of the root's and the tip's trailing edges, since a swept tip can end behind
    // the root.
    drawing.Length = std::max({drawing.Length, *position + fin.RootChord, *position + fin.Sweep + fin.TipChord});
}

// The first length a user typed that is too large to draw, as one line; "" when all can be drawn.
// The markers are held to the same limit, as a position from the nose tip.
std::string TooLarge(const RocketDesign &design)
{
    using F = DesignField;
    const std::string limit = " が 10 m より大きいため、描けません（" + Fixed(LargestDrawnLength, 0) + " mm まで）";
    for (F field : {F::NoseLength, F::BodyLength, F::BodyDiameter, F::LugLength, F::LugOuterDiameter,
                    F::LugInnerDiameter, F::FinPosition, F::FinRootChord, F::FinTipChord, F::FinSweep, F::FinSpan,
                    F::HangCgDistance}) {
        const Result<double, RunFailure> number = ReadTypedNumber(design, field);
        // Written as !(|x| ≤ limit) so that NaN also counts as too large. Only numbers that read
        // are checked, and the first field in this order names the refusal.
        if (number && !(std::abs(number.value()) <= LargestDrawnLength))
            return std::string(DesignItemCaption(DesignItemOf(field))) + limit;
    }
    return {};
}

DesignDrawing Refusal(std::string line)
{
    DesignDrawing drawing;
    // A refused drawing carries only the line and the flag, with no parts, markers or notes.
    drawing.Missing = std::move(line);
    drawing.Refused = true;
    return drawing;
}

bool AllFinite(const DesignDrawing &drawing)
{
    const auto finite = [](const OutlineMm &outline) {
        return std::all_of(outline.begin(), outline.end(),
                           [](PointMm p) { return std::isfinite(p.X) && std::isfinite(p.Y); });
    };
    // The nose, body and lug are each optional and checked only when present; fins are checked as
    // a list below.
    for (const auto *part : {&drawing.Nose, &drawing.Body, &drawing.Lug}) {
        if (*part && !finite(**part))
            return false;
    }
    const auto beyond = [](const std::optional<double> &value) {
        // Markers are held to the same limit as the typed lengths, with NaN also counting as
        // beyond it.
        return value && !(std::abs(*value) <= LargestDrawnLength);
    };
    return std::all_of(drawing.Fins.begin(), drawing.Fins.end(), finite) && std::isfinite(drawing.Length)
        && !beyond(drawing.Cg.Position) && !beyond(drawing.Cp.Position);
}

} // namespace

DesignDrawing DrawDesign(const RocketDesign &design, const EngineFigureTexts &engine)
{
    if (std::string refusal = TooLarge(design); !refusal.empty())
        return Refusal(std::move(refusal));
    DesignDrawing drawing;
    DrawShape(design, drawing);
    PlaceCentreOfGravity(design, drawing);
    float bodyDiameterCm = 0;
    PlaceCentreOfPressure(design, drawing, bodyDiameterCm);
    JudgeStability(drawing, bodyDiameterCm);
    // Captions are rounded to one decimal through a float, so 123.456 shows as 123.5.
    if (drawing.Cg.Position)
        drawing.Cg.Caption = "重心 " + Fixed(RoundOneDecimal(float(*drawing.Cg.Position)), 1) + " mm";
    if (drawing.Cp.Position)
        drawing.Cp.Caption = "圧力中心 " + Fixed(RoundOneDecimal(float(*drawing.Cp.Position)), 1) + " mm";
    // Checked after the captions and stability, so a refusal here discards everything built so
    // far.
    if (!AllFinite(drawing))
        return Refusal("形状の数値が大きすぎるか小さすぎるため、描けません");

    // One line for the user: why a run would stop, as the run itself says it.
    if (const Result<AnalysisRun, RunFailure> run = RunAnalysis(design, engine); !run)
        drawing.Missing = Reason(run.error(), design);
    // A failed run only fills Missing; unlike the refusals above, the drawing built so far is
    // still returned.
    return drawing;
}

MarkingGuide FinMarkingGuide(double bodyDiameter, int finCount)
{
    MarkingGuide guide;
    // The circumference; a 25 mm body gives about 78.54 mm.
    guide.Length = std::numbers::pi * bodyDiameter;
    std::vector<int> counts{3, 4, 6};
    // Rows always cover 3, 4 and 6 fins. The design's own count is added when it is positive, at
    // most MostMarkedFins, and not already listed.
    if (finCount > 0 && finCount <= MostMarkedFins && std::find(counts.begin(), counts.end(), finCount) == counts.end())
        counts.push_back(finCount);
    for (int count : counts) {
        MarkingRow row{count, {}};
        for (int i = 0; i < count; ++i)
            row.Marks.push_back(guide.Length * i / count);
        guide.Rows.push_back(row);
    }
    const int spacingCount = finCount > 0 ? finCount : 1;
    // The lug mark falls halfway between the first two fins, 78.54 / 8 ≈ 9.82 mm for 4 fins. With
    // no fins, the count is taken as 1, so the mark sits at half the circumference.
    guide.LugMark = guide.Length / (2.0 * spacingCount);
    return guide;
}

} // namespace altivane
