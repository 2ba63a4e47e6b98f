#pragma once
// A worksheet of an Office Open XML workbook (SpreadsheetML).

#include "report/TableCell.h"

#include <span>
#include <string>

namespace zq {

// "A", "B", … "Z", "AA", …: the name of the column counted from 0.
std::string xlsxColumnName(std::size_t column);

// The worksheet's XML: the rows from A1 on, numbers as numbers, true and false
// as booleans, texts as inline strings (never read as a formula), empty cells
// left out; the first row bold and frozen above the others.
std::string xlsxSheetXml(std::span<const TableRow> rows);

} // namespace zq
