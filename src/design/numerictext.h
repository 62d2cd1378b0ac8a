#pragma once

#include "design/result.h"

#include <string_view>

namespace altivane {

// Reads the text of a numeric field: an optional sign, digits with an optional "." and an
// optional exponent (e or E, optional sign, digits), in half-width characters, with blanks
// before and after ignored. Anything else, the empty text included, fails with InputError.
// The reading does not depend on the process locale.
Result<double> NumericText(std::string_view text);

// Why NumericText refuses a text: blank (nothing but spaces and tabs), not spelled as a half-width
// number, or a number beyond the range of a double ("1e400").
enum class TextRejection { Blank, NotANumber, OutOfRange };
TextRejection RejectionOf(std::string_view text); // for a text NumericText refuses

// The same rule, converting the text directly to single precision (the "s" reading of a field).
Result<float> NumericTextSingle(std::string_view text);

} // namespace altivane
