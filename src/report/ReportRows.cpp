/*
 * Flattens a class log into one table: a header row, then a row for each estimation, found by
 * walking sessions, their cases and the cases' estimations in log order. Strings from the log pass
 * through tableText and fractional figures through roundedToMicros, so whoever writes the table
 * gets cells that are already cleaned and rounded. Cells are matched to columns by position alone.
 */
#include "report/ReportRows.h"

#include "report/ClassFigures.h"
#include "report/ReportText.h"

#include <iterator>
#include <optional>

namespace zq {
namespace {

TableCell text(std::string_view value) {
    return TableCell{tableText(value)};
}

TableCell number(double value) {
    return TableCell{roundedToMicros(value)};
}

// A missing figure becomes an empty cell, not 0, so it can't be mistaken for a measured zero.
TableCell number(std::optional<double> value) {
    return value ? number(*value) : TableCell{};
}

// The time from the case's start to a check, when the log has both.
std::optional<double> sinceCase(const LoggedCase& c, const LoggedCheck& check) {
    if (!c.t || !check.t) {
        return std::nullopt;
    }
    return *check.t - *c.t;
}

} // namespace

std::string tableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Without the cast, a signed char would make bytes from 0x80 up negative, and they would
        // pass the test for being below 0x20.
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c0 = (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F;
        // U+0080 to U+009F are C2 80 to C2 9F in UTF-8.
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c0 || c1) {
            out += "\uFFFD";
            // The second byte of a C2 pair is skipped too: 61 C2 85 62 gives "a", one U+FFFD, "b".
            // Otherwise 85 would be copied alone and break the UTF-8.
            i += c1 ? 1 : 0;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::vector<TableRow> reportRows(const ClassLog& classLog) {
    std::vector<TableRow> rows;
    // This reference is valid only until the next row is added, so the header is filled before the
    // loops.
    TableRow& header = rows.emplace_back();
    for (const char* column : reportColumns) {
        header.emplace_back(std::string(column));
    }
    for (const Session& session : classLog.sessions) {
        // Numbering restarts at 1 in each session. A case without estimations gives no row but
        // still uses up its number.
        int caseNumber = 0;
        for (const LoggedCase& c : session.cases) {
            ++caseNumber;
            std::string frequencies;
            for (const double f : c.frequencies) {
                if (!frequencies.empty()) {
                    frequencies += ' ';
                }
                frequencies += csvNumber(f);
            }
            for (const Estimation& e : c.estimations) {
                // The checks end at the one that accepted the estimate.
                const std::optional<double> toAccepted =
                    e.accepted() ? sinceCase(c, e.checks.back()) : std::nullopt;
                // The cells must stay in the order of reportColumns. front() and back() need at
                // least one check in the estimation.
                rows.push_back(TableRow{
                    text(session.pupil),
                    TableCell{static_cast<double>(session.number)},
                    TableCell{static_cast<double>(caseNumber)},
                    text(c.source),
                    c.example ? TableCell{static_cast<double>(*c.example)} : TableCell{},
                    text(frequencies),
                    text(logTargetKey(e.target)),
                    TableCell{static_cast<double>(e.pass)},
                    TableCell{static_cast<double>(e.checks.size())},
                    number(e.checks.front().estimate),
                    number(e.checks.back().estimate),
                    number(e.checks.front().value),
                    number(e.firstError()),
                    TableCell{e.accepted()},
                    number(e.seconds()),
                    session.id.empty() ? TableCell{} : text(session.id),
                    number(sinceCase(c, e.checks.front())),
                    number(toAccepted),
                    c.exampleName ? text(*c.exampleName) : TableCell{},
                });
            }
        }
    }
    return rows;
}

} // namespace zq
