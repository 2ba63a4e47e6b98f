#include "texts/ReportCatalogue.h"

#include <array>
#include <cstddef>

namespace zq {

const Catalogue& reportCatalogue(Language language) {
    static const std::array catalogues{
        Catalogue(Language::ca, reportLanguageTable(Language::ca), TextId{firstReportText}),
        Catalogue(Language::es, reportLanguageTable(Language::es), TextId{firstReportText}),
        Catalogue(Language::en, reportLanguageTable(Language::en), TextId{firstReportText}),
    };
    return catalogues[static_cast<std::size_t>(language)];
}

} // namespace zq
