/*
 * Flattens the class log into one CSV string, walking sessions, cases and estimations in nested
 * loops and writing a row for each estimation, so that what belongs to the session or the case
 * repeats from row to row.
 */
#include "report/ReportCsv.h"

#include "report/ClassFigures.h"
#include "report/ReportText.h"

#include <iterator>

namespace zq {

std::string reportCsv(const ClassLog& classLog) {
    std::string csv = std::string(reportCsvHeader) + "\r\n";
    for (const Session& session : classLog.sessions) {
        int caseNumber = 0;
        for (const LoggedCase& c : session.cases) {
            // Counted before the estimations are looked at: a case with none writes no row but
            // still uses up its number.
            ++caseNumber;
            std::string frequencies;
            for (const double f : c.frequencies) {
                if (!frequencies.empty()) {
                    frequencies += ' ';
                }
                frequencies += csvNumber(f);
            }
            for (const Estimation& e : c.estimations) {
                const std::optional<double> seconds = e.seconds();
                // Keep this order in step with reportCsvHeader; nothing else ties a value to its
                // column. front() and back() need at least one check in the estimation.
                const std::string fields[] = {
                    csvField(session.pupil),
                    std::to_string(session.number),
                    std::to_string(caseNumber),
                    csvField(c.source),
                    c.example ? std::to_string(*c.example) : "",
                    frequencies,
                    e.target == ReportTarget::Mean ? "MITJANA" : "MEDIANA",
                    std::to_string(e.pass),
                    std::to_string(e.checks.size()),
                    csvNumber(e.checks.front().estimate),
                    csvNumber(e.checks.back().estimate),
                    csvNumber(e.checks.front().value),
                    csvNumber(roundedToMicros(e.firstError())),
                    e.accepted() ? "true" : "false",
                    seconds ? csvNumber(*seconds) : "",
                };
                for (std::size_t i = 0; i < std::size(fields); ++i) {
                    csv += (i == 0 ? "" : ",") + fields[i];
                }
                csv += "\r\n";
            }
        }
    }
    return csv;
}

} // namespace zq
