#pragma once
// What the generated tables hold for each language; read through Catalogue.

#include "texts/Language.h"
#include "texts/SpokenPair.h"

#include <span>
#include <string_view>

namespace zq {

struct TextEntry {
    std::string_view text;        // the screen's form
    std::string_view words;       // the same in UTF-8
    std::string_view spoken;      // the description's form
    std::string_view pluralText;  // the screen's form for a count other than one
    std::string_view pluralWords; // the same in UTF-8
};

struct LanguageTable {
    std::span<const TextEntry> entries;
    std::span<const SpokenPair> spoken;
};

// The program's texts, from TextId 0 up to firstReportText.
LanguageTable languageTable(Language language);
// The report's, from firstReportText on.
LanguageTable reportLanguageTable(Language language);

} // namespace zq
