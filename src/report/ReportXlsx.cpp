#include "report/ReportXlsx.h"

#include "report/ReportRows.h"
#include "report/XlsxWorkbook.h"

namespace zq {

std::string reportXlsx(const ClassLog& classLog) {
    return xlsxWorkbook("Estimacions", reportRows(classLog));
}

} // namespace zq
