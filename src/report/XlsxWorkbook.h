#pragma once
// An Office Open XML workbook (.xlsx) of one sheet.

#include "report/TableCell.h"

#include <span>
#include <string>
#include <string_view>

namespace zq {

// The .xlsx file's bytes: the package's parts ([Content_Types].xml, the
// relationships, the workbook, its styles and the sheet of the rows, see
// xlsxSheetXml) in a zip archive of stored entries. The sheet's name is at
// most 31 characters, none of []:*?/\.
std::string xlsxWorkbook(std::string_view sheetName, std::span<const TableRow> rows);

} // namespace zq
