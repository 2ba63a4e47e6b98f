#pragma once

#include "report/ClassLog.h"

#include <string>

namespace zq {

// The report's rows (see reportRows) as a workbook's bytes (.xlsx), one sheet
// "Estimacions" with the header frozen: a spreadsheet opens it with the same
// numbers and texts in any locale.
std::string reportXlsx(const ClassLog& classLog);

} // namespace zq
