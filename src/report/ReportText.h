#pragma once
// How the report writes numbers and text: in the CSV with a point, in the page
// with the decimal separator of its language, and everything from a log escaped.

#include <string>
#include <string_view>

namespace zq {

// Rounded to at most 6 decimals, with "." and without trailing zeros: 7, -0.25, 7.416667.
std::string csvNumber(double value);

// A CSV field, quoted when it holds a comma, a quote or a line break (quotes doubled).
std::string csvField(std::string_view text);

// Text for an HTML element or a quoted attribute: & < > " ' as references.
std::string htmlEscaped(std::string_view text);

// A number for a reader: the given decimal separator, a minus sign (U+2212)
// and the given decimals; trimmed drops trailing zeros (and the separator with them).
std::string localNumber(double value, int decimals, bool trimmed, char separator);

// A number as a Catalan reader writes it: a decimal comma, a minus sign (U+2212)
// and the given decimals; trimmed drops trailing zeros (and the comma with them).
std::string catalanNumber(double value, int decimals, bool trimmed = false);

// A share as a whole percentage, "17 %" (with a no-break space).
std::string catalanPercent(int part, int whole);

} // namespace zq
