#pragma once

#include "design/result.h"

#include <cstddef>
#include <string>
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

// A rejected text as a reason quotes it: at most 20 characters of UTF-8, with "…" when cut.
inline std::string QuotedInput(const std::string &text)
{
    constexpr std::size_t QuotedCharacters = 20;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue; // a continuation byte
        if (characters++ == QuotedCharacters)
            return text.substr(0, i) + "…";
    }
    return text;
}

} // namespace altivane
