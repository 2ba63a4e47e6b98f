#pragma once

#include "report/ClassLog.h"
#include "texts/Language.h"

#include <string>

namespace zq {

// The report's rows (see reportRows) as a workbook's bytes (.xlsx), one sheet
// with the header frozen: a spreadsheet opens it with the same numbers and
// texts in any locale. The sheet's name and its header row are in the given
// language; the cells below hold the CSV's values, keys included ("MITJANA",
// "typed"), so that a formula or a filter reads the same in every language.
std::string reportXlsx(const ClassLog& classLog, Language language = Language::ca);

} // namespace zq
