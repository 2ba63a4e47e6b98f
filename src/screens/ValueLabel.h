#pragma once
// The label that names a parameter and its value under the axis, and where it
// is drawn so that it stands centred under the parameter's column.

#include <string>
#include <string_view>

namespace zq {

// name + "=" + the value to two decimals (halves upward) without the blank
// that numberText puts before it: "MEDIANA=5.25", "MITJANA=7".
std::string parameterLabel(std::string_view name, float value);

// Left edge of a label centred under a column: column - 2.5 * length + 2. It has
// a fractional part of .5 for an odd length; the graphics layer rounds it.
float labelLeft(float column, std::string_view label);

} // namespace zq
