#include "tools/designdrawing.h"

#include "analysis/checkedmath.h"
#include "analysis/mass.h"
#include "analysis/stability.h"
#include "design/designfile.h"
#include "design/numbers.h"
#include "design/numerictext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace altivane {

namespace {

constexpr double MillimetresToCentimetres = 0.1;
constexpr int NoseSteps = 24; // straight pieces per side of a curved nose

// The field's caption, as the main window draws it beside the field: "ボディーチューブ 直径 (db)".
std::string Caption(DesignField field)
{
    const int item = field == DesignField::FinCount     ? FinCountItem
                     : field == DesignField::EngineType ? EngineTypeItem
                                                        : int(field) + 1;
    return std::string(DesignItemCaption(item));
}

// Why a field's text is not a number yet, or "" when it is one.
std::string Complaint(const RocketDesign &design, DesignField field)
{
    const std::string &text = design.Text(field);
    if (NumericText(text))
        return {};
    if (text.find_first_not_of(" \t") == std::string::npos)
        return Caption(field) + " が未入力です";
    return Caption(field) + " は半角の数値で入力して下さい";
}

// The fields a simulation run reads, in the window's order (top to bottom, left column first).
std::vector<DesignField> FieldsRead(const RocketDesign &design)
{
    using F = DesignField;
    std::vector<F> fields{F::NoseLength,   F::BodyLength,  F::BodyDiameter, F::LugLength,   F::LugOuterDiameter,
                          F::LugInnerDiameter, F::FinCount, F::FinPosition, F::FinMidChord, F::FinRootChord,
                          F::FinTipChord,  F::FinSweep,    F::FinSpan,      F::FinThickness};
    if (design.Method2Ticked) {
        for (int i = 0; i < ComponentCount; ++i) {
            fields.push_back(ComponentMassField(i));
            fields.push_back(ComponentCgField(i));
        }
    } else if (design.Method1Ticked) {
        fields.push_back(F::HangCgDistance);
        fields.push_back(F::MassWithoutEngine);
    }
    return fields;
}

std::string FirstComplaint(const RocketDesign &design, std::initializer_list<DesignField> fields)
{
    for (DesignField field : fields) {
        if (std::string complaint = Complaint(design, field); !complaint.empty())
            return complaint;
    }
    return {};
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

// A length field as the analysis stores it [cm]: the typed millimetres × 0.1 in single precision.
std::optional<float> Centimetres(const std::string &text)
{
    const Result<double> number = NumericText(text);
    if (!number)
        return std::nullopt;
    const Result<float> stored = StoreSingle(number.value() * MillimetresToCentimetres);
    if (!stored)
        return std::nullopt;
    return stored.value();
}

// A length for drawing [mm], exactly as typed.
std::optional<double> Millimetres(const std::string &text)
{
    const Result<double> number = NumericText(text);
    if (!number || !std::isfinite(number.value()))
        return std::nullopt;
    return number.value();
}

// Upper side of the nose, tip to shoulder; the lower side is its mirror.
OutlineMm NoseOutline(std::optional<TipShape> shape, double length, double radius)
{
    std::vector<PointMm> upper;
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
            upper.push_back({x, std::max(0.0, y)});
        }
        upper.front().Y = 0; // the tip lies on the axis whatever the rounding
    }
    OutlineMm outline = upper;
    for (auto it = upper.rbegin(); it != upper.rend(); ++it) {
        if (it->Y > 0)
            outline.push_back({it->X, -it->Y});
    }
    return outline;
}

OutlineMm Rectangle(double left, double bottom, double right, double top)
{
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

OutlineMm FinOutline(double position, double radius, const FinShape &fin, double side)
{
    return {{position, side * radius},
            {position + fin.RootChord, side * radius},
            {position + fin.Sweep + fin.TipChord, side * (radius + fin.Span)},
            {position + fin.Sweep, side * (radius + fin.Span)}};
}

void PlaceCentreOfGravity(const RocketDesign &design, DesignDrawing &drawing)
{
    AxisMarker &cg = drawing.Cg;
    if (!design.Method1Ticked && !design.Method2Ticked) {
        cg.Missing = "「方法」のチェックボックスのどちらかをチェックして下さい";
        return;
    }
    // As in the run: method 2 is taken second, so with both ticked its position stands.
    if (design.Method2Ticked) {
        std::array<float, ComponentCount> masses{};
        std::array<float, ComponentCount> positions{};
        for (int i = 0; i < ComponentCount; ++i) {
            const auto i_ = std::size_t(i);
            for (DesignField field : {ComponentMassField(i), ComponentCgField(i)}) {
                if (std::string complaint = Complaint(design, field); !complaint.empty()) {
                    cg.Missing = complaint;
                    return;
                }
            }
            const Result<float> mass = NumericTextSingle(design.ComponentMass[i_]);
            const Result<float> position = NumericTextSingle(design.ComponentCg[i_]);
            if (!mass || !position) {
                cg.Missing = "方法－2 の数値が大きすぎて計算できません";
                return;
            }
            masses[i_] = mass.value();
            positions[i_] = position.value();
        }
        const auto table = ComponentMassAndCg(masses, positions);
        if (!table) {
            cg.Missing = "方法－2 の重量の合計が 0 のため重心を計算できません";
            return;
        }
        cg.Position = double(table->CgPosition) * 10;
    } else {
        if (std::string complaint = Complaint(design, DesignField::HangCgDistance); !complaint.empty()) {
            cg.Missing = complaint;
            return;
        }
        const std::optional<float> hang = Centimetres(design.HangCgDistance);
        if (!hang) {
            cg.Missing = Caption(DesignField::HangCgDistance) + " が大きすぎて計算できません";
            return;
        }
        cg.Position = double(*hang) * 10;
    }
}

void PlaceCentreOfPressure(const RocketDesign &design, DesignDrawing &drawing, float &bodyDiameterCm)
{
    using F = DesignField;
    AxisMarker &cp = drawing.Cp;
    cp.Missing = FirstComplaint(design, {F::NoseLength, F::BodyDiameter, F::FinCount, F::FinPosition, F::FinMidChord,
                                         F::FinRootChord, F::FinTipChord, F::FinSweep, F::FinSpan});
    if (!cp.Missing.empty())
        return;
    const auto noseLength = Centimetres(design.NoseLength);
    const auto bodyDiameter = Centimetres(design.BodyDiameter);
    const auto position = Centimetres(design.FinPosition);
    const auto midChord = Centimetres(design.FinMidChord);
    const auto rootChord = Centimetres(design.FinRootChord);
    const auto tipChord = Centimetres(design.FinTipChord);
    const auto sweep = Centimetres(design.FinSweep);
    const auto span = Centimetres(design.FinSpan);
    const Result<std::int32_t> count = RoundHalfEven(NumericText(design.FinCount).value());
    if (!noseLength || !bodyDiameter || !position || !midChord || !rootChord || !tipChord || !sweep || !span
        || !count) {
        cp.Missing = "数値が大きすぎて圧力中心を計算できません";
        return;
    }
    const FinSet fins{count.value(), *position, *midChord, *rootChord, *tipChord, *sweep, *span};
    const auto figures = CentreOfPressure(design.NoseShape, *noseLength, *bodyDiameter, fins);
    if (!figures) {
        // Only a divisor of 0 or a negative root stops it: d = 0, a + b = 0, d/2 + s = 0 and the like.
        cp.Missing = "直径・翼弦・スパンの組み合わせで 0 による割り算になるため、圧力中心を計算できません";
        return;
    }
    cp.Position = double(figures->CpPosition) * 10;
    bodyDiameterCm = *bodyDiameter;
}

void JudgeStability(DesignDrawing &drawing, float bodyDiameterCm)
{
    if (!drawing.Cg.Position || !drawing.Cp.Position)
        return;
    const float cp = float(*drawing.Cp.Position / 10);
    const float cg = float(*drawing.Cg.Position / 10);
    const auto ratio = StabilityRatio(cp, cg, bodyDiameterCm);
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
    const auto noseLength = Millimetres(design.NoseLength);
    const auto bodyLength = Millimetres(design.BodyLength);
    const auto diameter = Millimetres(design.BodyDiameter);
    const bool round = diameter && *diameter > 0;
    const double radius = round ? *diameter / 2 : 0;
    if (round)
        drawing.BodyDiameter = *diameter;

    if (noseLength && *noseLength > 0 && round) {
        drawing.Nose = NoseOutline(design.NoseShape, *noseLength, radius);
        drawing.Length = std::max(drawing.Length, *noseLength);
    }
    if (!design.NoseShape)
        drawing.Notes.push_back("ノーズコーンの先端の形状が選ばれていません（圧力中心にノーズコーンが入りません）");

    const bool tube = noseLength && bodyLength && *bodyLength > 0;
    const double bodyStart = tube ? *noseLength : 0;
    const double bodyEnd = tube ? *noseLength + *bodyLength : 0;
    if (tube && round) {
        drawing.Body = Rectangle(bodyStart, -radius, bodyEnd, radius);
        drawing.Length = std::max(drawing.Length, bodyEnd);
    }

    const auto lugLength = Millimetres(design.LugLength);
    const auto lugOuter = Millimetres(design.LugOuterDiameter);
    const auto lugInner = Millimetres(design.LugInnerDiameter);
    if (lugOuter && lugInner && *lugInner >= *lugOuter)
        drawing.Notes.push_back("ランチラグの内径 (dli) が外径 (dlo) 以上です（このランチラグは作れません）");
    if (drawing.Body && lugLength && *lugLength > 0 && lugOuter && *lugOuter > 0) {
        const double left = bodyStart + (bodyEnd - bodyStart - *lugLength) / 2;
        drawing.Lug = Rectangle(left, radius, left + *lugLength, radius + *lugOuter);
    }

    if (const auto count = NumericText(design.FinCount)) {
        if (const Result<std::int32_t> whole = RoundHalfEven(count.value()))
            drawing.FinCount = whole.value();
    }
    const auto position = Millimetres(design.FinPosition);
    const auto rootChord = Millimetres(design.FinRootChord);
    const auto tipChord = Millimetres(design.FinTipChord);
    const auto sweep = Millimetres(design.FinSweep);
    const auto span = Millimetres(design.FinSpan);
    if (span && *span <= 0)
        drawing.Notes.push_back("尾翼のスパン s が 0 以下です（この尾翼は作れません）");
    if ((rootChord && *rootChord <= 0) || (tipChord && *tipChord < 0))
        drawing.Notes.push_back("尾翼の翼弦 a か b が 0 以下です（この尾翼は作れません）");
    if (!(rootChord && tipChord && sweep && span))
        return;
    const FinShape fin{*rootChord, *tipChord, *sweep, *span};
    drawing.Fin = fin;
    if (tube && position && *position + fin.Sweep + fin.TipChord > bodyEnd)
        drawing.Notes.push_back("尾翼の後端がボディーチューブの後端より後ろにあります（全長は尾翼の後端までになります）");
    if (!(position && round && drawing.FinCount && *drawing.FinCount > 0))
        return;
    drawing.Fins = {FinOutline(*position, radius, fin, 1), FinOutline(*position, radius, fin, -1)};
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
        const Result<double> number = NumericText(design.Text(field));
        if (number && !(std::abs(number.value()) <= LargestDrawnLength))
            return Caption(field) + limit;
    }
    return {};
}

DesignDrawing Refusal(std::string line)
{
    DesignDrawing drawing;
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
    for (const auto *part : {&drawing.Nose, &drawing.Body, &drawing.Lug}) {
        if (*part && !finite(**part))
            return false;
    }
    const auto beyond = [](const std::optional<double> &value) {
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
    if (drawing.Cg.Position)
        drawing.Cg.Caption = "重心 " + Fixed(RoundOneDecimal(float(*drawing.Cg.Position)), 1) + " mm";
    if (drawing.Cp.Position)
        drawing.Cp.Caption = "圧力中心 " + Fixed(RoundOneDecimal(float(*drawing.Cp.Position)), 1) + " mm";
    if (!AllFinite(drawing))
        return Refusal("形状の数値が大きすぎるか小さすぎるため、描けません");

    // One line for the user: the first field a run would reject, then a marker that cannot be
    // placed for another reason, then the motor.
    for (DesignField field : FieldsRead(design)) {
        if (drawing.Missing = Complaint(design, field); !drawing.Missing.empty())
            return drawing;
    }
    if (!drawing.Cg.Position)
        drawing.Missing = drawing.Cg.Missing;
    else if (!drawing.Cp.Position)
        drawing.Missing = drawing.Cp.Missing;
    else if (!NumericText(engine.EngineMass) || !NumericText(engine.PropellantMass) || !NumericText(engine.TotalImpulse)
             || !NumericText(engine.ThrustDuration))
        drawing.Missing = "エンジンが決定されていません（エンジンの種類を選んで「決定」を押して下さい）";
    return drawing;
}

MarkingGuide FinMarkingGuide(double bodyDiameter, int finCount)
{
    MarkingGuide guide;
    guide.Length = std::numbers::pi * bodyDiameter;
    std::vector<int> counts{3, 4, 6};
    if (finCount > 0 && finCount <= MostMarkedFins && std::find(counts.begin(), counts.end(), finCount) == counts.end())
        counts.push_back(finCount);
    for (int count : counts) {
        MarkingRow row{count, {}};
        for (int i = 0; i < count; ++i)
            row.Marks.push_back(guide.Length * i / count);
        guide.Rows.push_back(row);
    }
    const int spacingCount = finCount > 0 ? finCount : 1;
    guide.LugMark = guide.Length / (2.0 * spacingCount);
    return guide;
}

} // namespace altivane
