/*
 * Puts the report's words and numbers into one language. Wording comes from the catalogue chosen
 * at construction, with values filled in by fillIn; digits come from localNumber, and only the
 * separator and the ordinal endings are decided here.
 */
#include "report/ReportWords.h"

#include "report/ReportText.h"

#include <cmath>

namespace zq {

std::string ReportWords::operator()(TextId id, Values values) const {
    return fillIn(texts_.words(id), values);
}

std::string ReportWords::target(ReportTarget target) const {
    return (*this)(target == ReportTarget::Mean ? TextId::report_target_mean
                                                : TextId::report_target_median);
}

std::string ReportWords::number(double value, int decimals, bool trimmed) const {
    return localNumber(value, decimals, trimmed, language() == Language::en ? '.' : ',');
}

std::string ReportWords::percent(int part, int whole) const {
    const double share = whole > 0 ? 100.0 * part / whole : 0;
    // Kept in a named string because Values holds only views of the text it is given.
    const std::string value = localNumber(std::floor(share + 0.5), 0, false, '.');
    return (*this)(TextId::report_percent, {{"value", value}});
}

std::string ReportWords::ordinal(int n) const {
    const std::string number = std::to_string(n);
    switch (language()) {
    case Language::ca:
        return number + "a";
    case Language::es:
        return number + ".\u00aa";
    case Language::en:
        break;
    }
    // 11 to 13 take "th" whatever their last digit, so this test comes before the one on n % 10:
    // 112 gives 112th, but 21 gives 21st.
    const int lastTwo = n % 100;
    if (lastTwo >= 11 && lastTwo <= 13) {
        return number + "th";
    }
    switch (n % 10) {
    case 1:
        return number + "st";
    case 2:
        return number + "nd";
    case 3:
        return number + "rd";
    default:
        return number + "th";
    }
}

} // namespace zq
