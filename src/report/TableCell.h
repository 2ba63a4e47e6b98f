#pragma once
// A cell of a table the report writes, with its type, so that a spreadsheet
// takes a number as a number and a text as a text whatever its locale.

#include <string>
#include <variant>
#include <vector>

namespace zq {

// Empty, a number, true or false, or a text (UTF-8).
using TableCell = std::variant<std::monostate, double, bool, std::string>;
using TableRow = std::vector<TableCell>;

} // namespace zq
