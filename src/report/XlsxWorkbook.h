#pragma once
// An Office Open XML workbook (.xlsx) of one sheet.

#include <string>
#include <string_view>

namespace zq {

// The .xlsx file's bytes: the package's parts ([Content_Types].xml, the
// relationships, the workbook, its styles and the sheet, made by xlsxSheetXml)
// in a zip archive of stored entries. The sheet's name is at most 31
// characters, none of []:*?/\. The sheet is taken by value: a class's is
// tens of megabytes, and its rows can be gone by then.
std::string xlsxWorkbook(std::string_view sheetName, std::string sheetXml);

} // namespace zq
