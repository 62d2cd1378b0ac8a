/*
 * Turns a refused tool input into words for the user. RejectedText converts NumericText's verdict
 * on a field's text into a ToolFailure that keeps the text for quoting. ToolFailureReason then
 * builds one phrase from it: text causes use the field's caption from ToolFieldCaption, and
 * arithmetic causes use the step's name from StepName.
 */
#include "tools/toolfailure.h"

#include "design/failuremessages.h"
#include "design/numerictext.h"

namespace altivane {

namespace {

// Altitude and Height share one wording. None gets a generic phrase, so an arithmetic failure with
// no step still reads as a sentence.
std::string_view StepName(ToolStep step)
{
    switch (step) {
    case ToolStep::None: return "途中の値";
    case ToolStep::AverageMass: return "平均質量";
    case ToolStep::BurnoutSpeed: return "燃焼終了速度";
    case ToolStep::CoastTime: return "慣性上昇時間";
    case ToolStep::Altitude: return "到達高度";
    case ToolStep::AngleRadians: return "角度をラジアンにした値";
    case ToolStep::Tangent: return "角度の正接";
    case ToolStep::Height: return "到達高度";
    }
    // Reached only for a value outside the enumerators, which gives an empty name.
    return "";
}

} // namespace

ToolFailure RejectedText(ToolField field, std::string_view text)
{
    // NotANumber is kept if RejectionOf returns a value that no case matches.
    ToolCause cause = ToolCause::NotANumber;
    switch (RejectionOf(text)) {
    case TextRejection::Blank: cause = ToolCause::Blank; break;
    case TextRejection::NotANumber: cause = ToolCause::NotANumber; break;
    case TextRejection::OutOfRange: cause = ToolCause::TooLarge; break;
    }
    // A text refusal has no arithmetic step, so Step stays None. The raw text is kept so the
    // reason can quote it.
    return {cause, field, ToolStep::None, std::string(text)};
}

std::string_view ToolFieldCaption(ToolField field)
{
    switch (field) {
    case ToolField::None: return "";
    case ToolField::EngineMass: return "火薬重量 [g]";
    case ToolField::PropellantMass: return "推進薬量 [g]";
    case ToolField::TotalImpulse: return "ﾄｰﾀﾙｲﾝﾊﾟﾙｽ [N·sec]";
    case ToolField::ThrustDuration: return "ｽﾗｽﾄﾃﾞｨﾚｰｼｮﾝ [sec]";
    case ToolField::BaseMass: return "本体重量 [g]";
    case ToolField::Distance: return "距離 (L) [m]";
    case ToolField::EyeHeight: return "高さ (T) [m]";
    case ToolField::Angle: return "角度 (∠A) [度]";
    }
    return "";
}

std::string ToolFailureReason(const ToolFailure &failure)
{
    const std::string caption(ToolFieldCaption(failure.Field));
    // Overflow breaks out to the shared phrase after the switch.
    switch (failure.Cause) {
    case ToolCause::Blank:
        return caption + " が空欄です";
    case ToolCause::NotANumber:
        return caption + " の「" + QuotedInput(failure.Text) + "」は半角の数値として読めません";
    case ToolCause::TooLarge:
        return caption + " の「" + QuotedInput(failure.Text) + "」は大きすぎて計算できません";
    case ToolCause::ZeroDivisor:
        // The wording always blames a zero average mass, whatever Field holds; only the step's
        // name varies.
        return "平均質量が 0 のため、" + std::string(StepName(failure.Step)) + "を計算できません";
    case ToolCause::Overflow:
        break;
    }
    return std::string(StepName(failure.Step)) + "が大きくなりすぎて計算できません";
}

} // namespace altivane
