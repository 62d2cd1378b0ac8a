/*
 * Turns a failed run into text for the user: BlamedItem gives the design-file item to point at,
 * and FailureReason builds one Japanese sentence. Input faults name the field by its design-file
 * caption and, where it helps, quote the typed text. Arithmetic faults join three lookup tables
 * (step name, quantity name, fault phrase) into one sentence of the form step の計算で、quantity
 * phrase.
 */
#include "analysis/failurereason.h"

#include "design/designfile.h"
#include "design/failuremessages.h"

#include <string_view>

namespace altivane {

namespace {

std::string_view StepName(AnalysisStep step)
{
    switch (step) {
    case AnalysisStep::Mass: return "重量と重心";
    case AnalysisStep::CentreOfPressure: return "圧力中心";
    case AnalysisStep::Stability: return "安定比";
    case AnalysisStep::TotalLength: return "全長";
    case AnalysisStep::Drag: return "抗力係数";
    case AnalysisStep::MotorMasses: return "エンジンを含む重量";
    case AnalysisStep::Flight: return "飛行";
    case AnalysisStep::Display: return "表示する数値";
    }
    // Reached only if step holds a value no case lists; the sentence then lacks the step's name.
    return "";
}

std::string_view QuantityName(Quantity quantity)
{
    switch (quantity) {
    // None gets a generic wording because a fault that no later store named still reaches the
    // sentence with In left at None.
    case Quantity::None: return "途中の値";
    case Quantity::BaseMass: return "エンジンを含まない重量";
    case Quantity::CgPosition: return "重心位置";
    case Quantity::AverageMass: return "平均重量";
    case Quantity::BurnoutMass: return "燃焼後の重量";
    case Quantity::NoseCpFactor: return "ノーズコーンの圧力中心の係数";
    case Quantity::InterferenceFactor: return "フィンとボディーの干渉係数";
    case Quantity::FinNormalForce: return "フィンの法線力係数";
    case Quantity::FinCpPosition: return "フィンの圧力中心";
    case Quantity::CpPosition: return "圧力中心";
    case Quantity::StabilityRatio: return "安定比";
    case Quantity::TotalLength: return "全長";
    case Quantity::ReynoldsNumber: return "レイノルズ数";
    case Quantity::SkinFriction: return "摩擦抵抗係数";
    case Quantity::BodyFrictionDrag: return "ボディーの摩擦抗力";
    case Quantity::BodyLengthDrag: return "ボディーの長さによる抗力";
    case Quantity::FinSizeMetres: return "フィンの寸法";
    case Quantity::BodyDiameterMetres: return "ボディーの直径";
    case Quantity::FinAreaDrag: return "フィンの面積による抗力";
    case Quantity::FinTipDrag: return "フィンの端の抗力";
    case Quantity::LugDrag: return "ランチラグの抗力";
    case Quantity::DragCoefficient: return "抗力係数";
    case Quantity::Thrust: return "平均推力";
    case Quantity::DragArea: return "抗力面積";
    case Quantity::BoostP: return "燃焼中の重量と抗力面積の比 (P)";
    case Quantity::BoostQ: return "推力と重量の比 (Q)";
    case Quantity::BoostX: return "燃焼終了時の係数 (x)";
    case Quantity::BoostHeight: return "燃焼中の上昇高度";
    case Quantity::BurnoutSpeed: return "獲得速度";
    case Quantity::CoastP: return "燃焼後の重量と抗力面積の比 (Pb)";
    case Quantity::CoastHeight: return "慣性飛行の上昇高度";
    case Quantity::Altitude: return "到達高度";
    case Quantity::DisplayFigures: return "表示する数値";
    case Quantity::LengthRatio: return "全長と直径の比";
    }
    return "";
}

std::string_view FaultPhrase(MathFault fault)
{
    switch (fault) {
    // A phrase for None keeps the sentence whole if an Arithmetic failure carries no fault.
    case MathFault::None: return "を求められませんでした";
    case MathFault::DivisionByZero: return "を求めるときに 0 で割ることになりました";
    case MathFault::RootOfNegative: return "を求めるときに負の数の平方根が必要になりました";
    case MathFault::LogOfNonPositive: return "を求めるときに 0 以下の数の対数が必要になりました";
    case MathFault::TooLargeForSingle: return "が大きくなりすぎました";
    case MathFault::TooLargeFor32Bits: return "が整数で表せる範囲を超えました";
    }
    return "";
}

std::string Caption(DesignField field)
{
    // The caption is that of the design-file item the field maps to, so fields mapped to one item
    // share it.
    return std::string(DesignItemCaption(DesignItemOf(field)));
}

} // namespace

std::optional<int> BlamedItem(const RunFailure &failure)
{
    // A missing engine has no field of its own, so it points at the engine-type item. Every other
    // cause blames its field if it carries one, and otherwise nothing.
    if (failure.Cause == FailureCause::NoEngine)
        return EngineTypeItem;
    if (!failure.Field)
        return std::nullopt;
    return DesignItemOf(*failure.Field);
}

std::string FailureReason(const RunFailure &failure, const RocketDesign &design)
{
    switch (failure.Cause) {
    case FailureCause::MethodNotChosen:
        return {};
    // NotANumber, TooLarge and ZeroDivisor dereference Field, so a failure of these causes must
    // carry one.
    case FailureCause::NotANumber: {
        const std::string &text = design.Text(*failure.Field);
        // Text of only spaces and tabs counts as blank, so "  " is reported as an empty field
        // rather than quoted.
        if (text.find_first_not_of(" \t") == std::string::npos)
            return Caption(*failure.Field) + " が空欄です";
        return Caption(*failure.Field) + " の「" + QuotedInput(text) + "」は半角の数値として読めません";
    }
    case FailureCause::TooLarge:
        return Caption(*failure.Field) + " の「" + QuotedInput(design.Text(*failure.Field)) + "」は大きすぎて計算できません";
    case FailureCause::ZeroDivisor:
        return Caption(*failure.Field) + " が 0 のため計算できません";
    case FailureCause::NoMassInTable:
        return "方法－2 の重量の合計が 0 のため計算できません";
    case FailureCause::NoEngine:
        return "エンジンが決定されていません";
    case FailureCause::ThrustBelowWeight:
        return "エンジンの平均推力がロケットの平均重量に足りないため、上昇できません";
    case FailureCause::NoPositiveMass:
        return "エンジンを含む平均重量が 0 以下のため計算できません（重量の欄を確かめて下さい）";
    case FailureCause::NegativeDrag:
        // NegativeDrag may come without a field; the sentence then names only the drag
        // coefficient.
        if (failure.Field)
            return Caption(*failure.Field) + " が負の数のため抗力係数が負になり、計算できません";
        return "抗力係数が負の値のため計算できません";
    case FailureCause::Arithmetic:
        break;
    }
    // Only Arithmetic falls through to here; every other cause has returned above.
    const ArithmeticFault &fault = failure.Fault;
    return std::string(StepName(failure.Step)) + "の計算で、" + std::string(QuantityName(fault.In))
        + std::string(FaultPhrase(fault.Fault));
}

} // namespace altivane
