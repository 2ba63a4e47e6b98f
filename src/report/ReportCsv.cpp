/*
 * Turns rows of table cells into CSV text: each cell is written by the type it holds, and the
 * report's rows take the same path as rows handed in by a caller.
 */
#include "report/ReportCsv.h"

#include "report/ReportRows.h"
#include "report/ReportText.h"

#include <string_view>

namespace zq {
namespace {

std::string csvCell(const TableCell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) {
        // The test for empty comes first because front() needs a character; "=1+2" becomes "'=1+2"
        // before csvField sees it.
        const bool formula = !text->empty() && std::string_view("=+-@\t\r").find(text->front()) !=
                                                   std::string_view::npos;
        return csvField(formula ? "'" + *text : *text);
    }
    if (const auto* boolean = std::get_if<bool>(&cell)) {
        return *boolean ? "true" : "false";
    }
    if (const auto* number = std::get_if<double>(&cell)) {
        return csvNumber(*number);
    }
    // A cell of no other type leaves an empty field; its comma is still written, so later columns
    // keep their place.
    return "";
}

} // namespace

std::string csvRows(std::span<const TableRow> rows) {
    std::string csv;
    for (const TableRow& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i != 0) {
                csv += ',';
            }
            csv += csvCell(row[i]);
        }
        csv += "\r\n";
    }
    return csv;
}

std::string reportCsv(const ClassLog& classLog) {
    return csvRows(reportRows(classLog));
}

} // namespace zq
