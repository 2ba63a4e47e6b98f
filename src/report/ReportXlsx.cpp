#include "report/ReportXlsx.h"

#include "report/ReportRows.h"
#include "report/XlsxSheet.h"
#include "report/XlsxWorkbook.h"

#include <utility>

namespace zq {

std::string reportXlsx(const ClassLog& classLog) {
    // The rows are freed before the archive is made: the peak is then the
    // sheet's text twice.
    std::string sheet = xlsxSheetXml(reportRows(classLog));
    return xlsxWorkbook("Estimacions", std::move(sheet));
}

} // namespace zq
