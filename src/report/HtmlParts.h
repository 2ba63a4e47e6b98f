#pragma once
// The small pieces the report's page is built of.

#include "report/ClassLog.h"
#include "report/ReportWords.h"

#include <optional>
#include <string>

namespace zq::html {

// A number cell, or a text cell.
std::string cell(const std::string& content, bool number = true);
std::string rowHeader(const std::string& content);
std::string columnHeader(const std::string& content, bool number = true);
// A wide table that scrolls sideways by itself on a narrow screen, with keyboard.
std::string scrollingTable(const std::string& label, const std::string& table);
// The value with the given decimals, or a dash for none.
std::string orDash(const ReportWords& words, const std::optional<double>& value, int decimals,
                   bool trimmed = false);
// Seconds with one decimal and " s", or a dash for none.
std::string seconds(const ReportWords& words, const std::optional<double>& value);
// The target's key in the page's ids: "mitjana" or "mediana".
std::string targetKey(ReportTarget target);

} // namespace zq::html
