#pragma once
// Every text a pupil or a teacher reads, in one language, by its name. The
// tables are made at build time from texts/*.json (Catalan) and po/*.po.

#include "texts/Language.h"
#include "texts/SpokenPair.h"
#include "texts/TextId.h"
#include "texts/TextTables.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace zq {

class Catalogue {
  public:
    // The program's texts; the report's are in reportCatalogue. Catalan's
    // where the program was built without the language's (see LoadedTexts).
    static const Catalogue& of(Language language);

    // A table whose first entry is the text named first.
    Catalogue(Language language, LanguageTable table, TextId first)
        : language_(language), table_(table), first_(static_cast<std::size_t>(first)) {}

    Language language() const { return language_; }

    // The screen's form: code page 437 bytes on the text screen, the chart
    // font's codes for its letters, UTF-8 elsewhere. Lines end in '\n'.
    std::string_view text(TextId id) const { return entry(id).text; }
    // The same text in UTF-8, as the screen shows it.
    std::string_view words(TextId id) const { return entry(id).words; }
    // The form a screen reader says: the correct spelling, words not spaced out.
    std::string_view spoken(TextId id) const { return entry(id).spoken; }
    // A text that shows a count: its form for n, with {n} replaced by n.
    std::string count(TextId id, long n) const;
    // The same in the screen's form.
    std::string countText(TextId id, long n) const;
    // Every text that a screen reader says otherwise than it is shown.
    std::span<const SpokenPair> spokenPairs() const { return table_.spoken; }

  private:
    const TextEntry& entry(TextId id) const;

    Language language_;
    LanguageTable table_;
    std::size_t first_;
};

// The text with each {name} replaced by its value.
std::string fillIn(std::string_view text,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> values);

} // namespace zq
