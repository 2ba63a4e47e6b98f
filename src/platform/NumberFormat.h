#pragma once
// The number conversions of the PC's text services.

#include <string>
#include <string_view>

namespace zq {

// A blank (a minus sign for a negative value), then whole numbers without a
// point and other values in the shortest decimal form of at most 7 significant
// digits, with no zero before the point of a value below 1: " 7", " .5", "-1.25".
std::string numberText(float value);

// The signed decimal number at the start of the text after blanks; 0 when there
// is none: "7abc" reads 7, ".5" reads 0.5, "-1" reads -1, "ab" and "" read 0.
float textNumber(std::string_view text);

// The "##" field: the value rounded to a whole number (halves upward),
// right-aligned in 2 cells; a value that does not fit is shown whole after a "%".
std::string twoDigitField(float value);

} // namespace zq
