#pragma once

#include <string>
#include <string_view>

namespace altivane {

// The inputs of the two altitude tools, as their windows hold them: the rough estimate's five
// engine labels and mass field, the measurement's three fields.
enum class ToolField {
    None,
    EngineMass, PropellantMass, TotalImpulse, ThrustDuration, BaseMass, // rough estimate
    Distance, EyeHeight, Angle,                                         // measurement
};

// Why a tool refused: a field's text (blank, not a half-width number, beyond the range of a
// number), or a step's arithmetic (a zero divisor, or a result too large to be stored).
enum class ToolCause { Blank, NotANumber, TooLarge, ZeroDivisor, Overflow };

// The results a step works out; Overflow and ZeroDivisor name the one that failed.
enum class ToolStep { None, AverageMass, BurnoutSpeed, CoastTime, Altitude, AngleRadians, Tangent, Height };

// What a refused tool input comes to: the cause, the field to blame (and put the keyboard in),
// and for arithmetic the step. The window and the command line word it (ToolFailureReason).
struct ToolFailure {
    ToolCause Cause = ToolCause::NotANumber;
    ToolField Field = ToolField::None;
    ToolStep Step = ToolStep::None;
    std::string Text; // the field's text as typed, for quoting

    bool operator==(const ToolFailure &) const = default;
};

// The refusal of a text NumericText does not read.
ToolFailure RejectedText(ToolField field, std::string_view text);

// The field's caption as its window shows it ("本体重量 [g]", "角度 (∠A) [度]"); empty for None.
std::string_view ToolFieldCaption(ToolField field);

// Why the tool refused, in one Japanese phrase (UTF-8) for below the message box's main text:
// the field by its caption and what is wrong with it, or the step that could not be worked out.
std::string ToolFailureReason(const ToolFailure &failure);

} // namespace altivane
