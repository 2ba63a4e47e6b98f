#include "report/XlsxSheet.h"

#include "report/XmlText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zq {
namespace {

// The shortest of 15 or 17 significant digits that reads back as the same
// number; the point is the C locale's, which the report never changes.
std::string numberText(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.15g", value);
    if (std::strtod(text.data(), nullptr) != value) {
        std::snprintf(text.data(), text.size(), "%.17g", value);
    }
    return text.data();
}

// Column widths in characters, from the longest cell of each column: the
// spreadsheet would show every column at its default width otherwise.
std::string columnsXml(std::span<const TableRow> rows) {
    std::vector<std::size_t> widths;
    for (const TableRow& row : rows) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t i = 0; i < row.size(); ++i) {
            std::size_t width = 0;
            if (const auto* text = std::get_if<std::string>(&row[i])) {
                // Characters, not bytes: UTF-8's continuation bytes do not count.
                width = static_cast<std::size_t>(std::count_if(
                    text->begin(), text->end(), [](char c) { return (c & 0xC0) != 0x80; }));
            } else if (const auto* number = std::get_if<double>(&row[i])) {
                width = numberText(*number).size();
            } else if (std::holds_alternative<bool>(row[i])) {
                width = 5;
            }
            widths[i] = std::max(widths[i], width);
        }
    }
    if (widths.empty()) {
        return "";
    }
    std::string xml = "<cols>";
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const std::size_t width = std::clamp<std::size_t>(widths[i] + 2, 6, 60);
        const std::string column = std::to_string(i + 1);
        xml += "<col min=\"" + column + "\" max=\"" + column + "\" width=\"" +
               std::to_string(width) + "\" customWidth=\"1\"/>";
    }
    return xml + "</cols>";
}

std::string cellXml(const TableCell& cell, const std::string& reference, bool header) {
    const std::string start = "<c r=\"" + reference + "\"" + (header ? " s=\"1\"" : "");
    if (const auto* text = std::get_if<std::string>(&cell)) {
        return start + " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + xmlText(*text) +
               "</t></is></c>";
    }
    if (const auto* boolean = std::get_if<bool>(&cell)) {
        return start + " t=\"b\"><v>" + (*boolean ? "1" : "0") + "</v></c>";
    }
    const double number = std::get<double>(cell);
    if (!std::isfinite(number)) {
        // A cell holds finite numbers only: the value is kept as a text.
        return cellXml(TableCell{numberText(number)}, reference, header);
    }
    return start + "><v>" + numberText(number) + "</v></c>";
}

} // namespace

std::string xlsxColumnName(std::size_t column) {
    std::string name;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return name;
}

std::string xlsxSheetXml(std::span<const TableRow> rows) {
    std::size_t columns = 0;
    for (const TableRow& row : rows) {
        columns = std::max(columns, row.size());
    }
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    if (!rows.empty() && columns > 0) {
        xml += "<dimension ref=\"A1:" + xlsxColumnName(columns - 1) + std::to_string(rows.size()) +
               "\"/>";
    }
    xml += "<sheetViews><sheetView workbookViewId=\"0\">"
           "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
           "<selection pane=\"bottomLeft\" activeCell=\"A2\" sqref=\"A2\"/>"
           "</sheetView></sheetViews>"
           "<sheetFormatPr defaultRowHeight=\"15\"/>";
    xml += columnsXml(rows);
    xml += "<sheetData>";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string number = std::to_string(r + 1);
        xml += "<row r=\"" + number + "\">";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (!std::holds_alternative<std::monostate>(rows[r][c])) {
                xml += cellXml(rows[r][c], xlsxColumnName(c) + number, r == 0);
            }
        }
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

} // namespace zq
