#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace altivane {

// Code page 932 (Microsoft's Shift_JIS) is the code page of design files. Both directions
// use Qt's converter, which follows Microsoft's mapping: ～ U+FF5E, － U+FF0D and ① are
// held, while 〜 U+301C, − U+2212, ¥ and emoji are not.

// The code page 932 bytes of a UTF-8 text; nothing when a character has no code there.
std::optional<std::string> ToCodePage932(std::string_view utf8);

// The UTF-8 text of code page 932 bytes; nothing when the bytes are not valid code page 932
// (including a lead byte without its second byte at the end).
std::optional<std::string> FromCodePage932(std::string_view bytes);

} // namespace altivane
