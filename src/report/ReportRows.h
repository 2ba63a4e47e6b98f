#pragma once
// The report's table of estimations, one row each, with typed cells: what the
// CSV and the workbook both write.

#include "report/ClassLog.h"
#include "report/TableCell.h"

#include <string>
#include <string_view>
#include <vector>

namespace zq {

// The header's column names, in their order.
constexpr const char* reportColumns[] = {
    "pupil",
    "session",
    "case",
    "source",
    "example",
    "frequencies",
    "target",
    "pass",
    "checks",
    "first_estimate",
    "last_estimate",
    "value",
    "first_error",
    "accepted",
    "seconds",
    "session_id",
    "seconds_to_first_check",
    "seconds_to_accepted",
    "example_name", // empty but for an example of a teacher's set
};

// The header, then a row an estimation in the order of the logs. Numbers are
// rounded to 6 decimals; a time is empty when the log has none.
std::vector<TableRow> reportRows(const ClassLog& classLog);

// A text from a log as the tables write it: a control character (ESC, BEL, …;
// tab, line feed and carriage return are kept) becomes U+FFFD, so that it can
// be seen and never acts on the terminal or program that shows the table.
std::string tableText(std::string_view text);

} // namespace zq
