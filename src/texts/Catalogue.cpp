#include "texts/Catalogue.h"

#include <array>
#include <cstddef>
#include <cstdlib>

namespace zq {
namespace {

// Catalan, Spanish and English count alike: one, and every other number.
bool isOne(long n) {
    return n == 1;
}

} // namespace

const Catalogue& Catalogue::of(Language language) {
    static const std::array catalogues{
        Catalogue(Language::ca, languageTable(Language::ca), TextId{}),
        Catalogue(Language::es, languageTable(Language::es), TextId{}),
        Catalogue(Language::en, languageTable(Language::en), TextId{}),
    };
    const Catalogue& asked = catalogues[static_cast<std::size_t>(language)];
    // A program built with Catalan alone shows Catalan until it loads another.
    return asked.table_.entries.empty() ? catalogues[0] : asked;
}

const TextEntry& Catalogue::entry(TextId id) const {
    // A text of another table is a fault of the program's own, not of its input.
    const auto at = static_cast<std::size_t>(id);
    if (at < first_ || at - first_ >= table_.entries.size()) {
        std::abort();
    }
    return table_.entries[at - first_];
}

std::string Catalogue::count(TextId id, long n) const {
    const TextEntry& e = entry(id);
    return fillIn(isOne(n) ? e.words : e.pluralWords, {{"n", std::to_string(n)}});
}

std::string Catalogue::countText(TextId id, long n) const {
    const TextEntry& e = entry(id);
    return fillIn(isOne(n) ? e.text : e.pluralText, {{"n", std::to_string(n)}});
}

std::string fillIn(std::string_view text,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            break;
        }
        const std::string_view name = text.substr(open + 1, close - open - 1);
        out.append(text.substr(at, open - at));
        bool known = false;
        for (const auto& [key, value] : values) {
            if (key == name) {
                out.append(value);
                known = true;
                break;
            }
        }
        if (!known) {
            out.append(text.substr(open, close - open + 1));
        }
        at = close + 1;
    }
    out.append(text.substr(at));
    return out;
}

} // namespace zq
