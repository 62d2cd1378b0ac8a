#pragma once

#include "design/result.h"

#include <string_view>

namespace altivane {

// The texts the user reads when a run or a tool refuses its input (UTF-8). Every window and
// altivane-cli take them from here, so that the same failure reads the same everywhere.
inline constexpr std::string_view MethodNotChosenMessage = "「方法」のチェックボックスのどちらかをチェックして下さい。";
inline constexpr std::string_view InputErrorMessage = "数値を半角英数字で入力して下さい";

constexpr std::string_view FailureMessage(Failure failure)
{
    return failure == Failure::MethodNotChosen ? MethodNotChosenMessage : InputErrorMessage;
}

} // namespace altivane
