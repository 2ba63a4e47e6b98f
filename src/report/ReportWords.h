#pragma once
// The report's words in the language it is made in, and its numbers, shares,
// ordinals and parameter names as that language writes them. The figures the
// report compares stay keys (ReportTarget, a case's source); only what the
// page shows goes through here.

#include "report/ClassLog.h"
#include "texts/Language.h"
#include "texts/ReportCatalogue.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace zq {

class ReportWords {
  public:
    using Values = std::initializer_list<std::pair<std::string_view, std::string_view>>;

    explicit ReportWords(Language language) : texts_(reportCatalogue(language)) {}

    Language language() const { return texts_.language(); }
    // The entry's words (UTF-8), with each {name} given filled in.
    std::string operator()(TextId id) const { return std::string(texts_.words(id)); }
    std::string operator()(TextId id, Values values) const;
    // A plural entry's form for n, {n} filled in.
    std::string count(TextId id, long n) const { return texts_.count(id, n); }

    // The parameter's name as the chart shows it: MITJANA, MEDIA, MEAN…
    std::string target(ReportTarget target) const;
    // A decimal comma in Catalan and Spanish, a point in English; a minus sign
    // (U+2212); trimmed drops trailing zeros (and the separator with them).
    std::string number(double value, int decimals, bool trimmed = false) const;
    // A share as a whole percentage: "17 %" (a no-break space) or "17%".
    std::string percent(int part, int whole) const;
    // A feminine ordinal where the language has genders (the report counts
    // sessions, passes and checks): 1a, 1.ª, 1st.
    std::string ordinal(int n) const;

  private:
    const Catalogue& texts_;
};

} // namespace zq
