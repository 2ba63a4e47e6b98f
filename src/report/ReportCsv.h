#pragma once

#include "report/ClassLog.h"
#include "report/TableCell.h"

#include <span>
#include <string>

namespace zq {

// The table's rows as CSV, each line ended by CR LF: numbers with a point,
// true and false, texts quoted where they must be. A text a spreadsheet would
// run as a formula (one that begins with = + - @, a tab or a carriage return)
// is written after a ', so that it stays a text when the file is opened.
std::string csvRows(std::span<const TableRow> rows);

// The report's rows (see reportRows) as CSV.
std::string reportCsv(const ClassLog& classLog);

} // namespace zq
