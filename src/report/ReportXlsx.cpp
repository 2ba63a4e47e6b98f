/*
 * Builds the workbook from the same rows as reportRows gives, changing only the header. The rows
 * become the sheet's XML, which xlsxWorkbook then packs under a sheet name in the report's
 * language.
 */
#include "report/ReportXlsx.h"

#include "report/ReportRows.h"
#include "report/ReportWords.h"
#include "report/XlsxSheet.h"
#include "report/XlsxWorkbook.h"

#include <array>
#include <iterator>
#include <utility>

namespace zq {
namespace {

// The header of each of reportColumns, in their order.
constexpr std::array columnNames{
    TextId::report_column_pupil,
    TextId::report_column_session,
    TextId::report_column_case,
    TextId::report_column_source,
    TextId::report_column_example,
    TextId::report_column_frequencies,
    TextId::report_column_target,
    TextId::report_column_pass,
    TextId::report_column_checks,
    TextId::report_column_firstEstimate,
    TextId::report_column_lastEstimate,
    TextId::report_column_value,
    TextId::report_column_firstError,
    TextId::report_column_accepted,
    TextId::report_column_seconds,
    TextId::report_column_sessionId,
    TextId::report_column_secondsToFirstCheck,
    TextId::report_column_secondsToAccepted,
    TextId::report_lessonColumnExampleName,
};
// Stops the build when a column is added to one list only. It compares just the counts, so the
// order still has to be kept by hand.
static_assert(columnNames.size() == std::size(reportColumns));

} // namespace

std::string reportXlsx(const ClassLog& classLog, Language language) {
    const ReportWords words(language);
    // The rows are freed before the archive is made: the peak is then the
    // sheet's text twice.
    std::string sheet = [&] {
        std::vector<TableRow> rows = reportRows(classLog);
        for (std::size_t i = 0; i < columnNames.size(); ++i) {
            // Row 0 is always there, since reportRows adds the header even for an empty log. Its
            // keys are replaced by position, "pupil" by the first entry of columnNames.
            rows.front()[i] = TableCell{words(columnNames[i])};
        }
        return xlsxSheetXml(rows);
    }();
    return xlsxWorkbook(words(TextId::report_sheet), std::move(sheet));
}

} // namespace zq
