/*
 * Wraps prepared text in the small HTML pieces of the report's tables, and writes a dash for a
 * missing value. Content and labels go in as given, so whatever needs escaping is escaped by the
 * caller.
 */
#include "report/HtmlParts.h"

#include "report/ReportText.h"

namespace zq::html {

std::string cell(const std::string& content, bool number) {
    return number ? "<td class=\"num\">" + content + "</td>" : "<td>" + content + "</td>";
}

std::string rowHeader(const std::string& content) {
    return "<th scope=\"row\">" + content + "</th>";
}

std::string columnHeader(const std::string& content, bool number) {
    // A std::string comes first because two string literals cannot be joined with +.
    return std::string("<th scope=\"col\"") + (number ? " class=\"num\"" : "") + ">" + content +
           "</th>";
}

std::string scrollingTable(const std::string& label, const std::string& table) {
    return "<div class=\"taula\" role=\"region\" aria-label=\"" + label + "\" tabindex=\"0\">" +
           table + "</div>\n";
}

std::string orDash(const ReportWords& words, const std::optional<double>& value, int decimals,
                   bool trimmed) {
    return value ? words.number(*value, decimals, trimmed) : "\u2014";
}

std::string seconds(const ReportWords& words, const std::optional<double>& value) {
    // The no-break space keeps the number and its unit on one line.
    return value ? words.number(*value, 1) + "\u00a0s" : "\u2014";
}

std::string targetKey(ReportTarget target) {
    return target == ReportTarget::Mean ? "mitjana" : "mediana";
}

} // namespace zq::html
