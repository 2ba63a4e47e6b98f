#include "app/WebLanguage.h"

#include "platform/web/WebPage.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zq {

std::optional<Language> pageLanguage() {
    // Room for a locale's name, though the page gives a bare code.
    std::array<char, 32> code{};
    const int length = zq_web_language(code.data(), static_cast<int>(code.size()));
    if (length <= 0 || static_cast<std::size_t>(length) >= code.size()) {
        return std::nullopt;
    }
    return languageFromCode(std::string_view(code.data(), static_cast<std::size_t>(length)));
}

void tellProgramLanguage(Language language) {
    const std::string code(languageCode(language));
    zq_web_program_language(code.c_str());
}

std::optional<LessonSettings> PageLessons::wanted() {
    const std::optional<Language> language = pageLanguage();
    if (!language) {
        return std::nullopt;
    }
    // The languages the program carries need no table.
    if (Catalogue::of(*language).language() == *language) {
        return LessonSettings{*language};
    }
    std::unique_ptr<const LoadedTexts>& loaded = loaded_[static_cast<std::size_t>(*language)];
    if (!loaded) {
        const std::string code(languageCode(*language));
        const int length = zq_web_language_table(code.c_str(), nullptr, 0);
        if (length <= 0) {
            return std::nullopt;
        }
        std::vector<std::byte> bytes(static_cast<std::size_t>(length));
        if (zq_web_language_table(code.c_str(), bytes.data(), length) != length) {
            return std::nullopt;
        }
        loaded = LoadedTexts::read(*language, std::move(bytes));
        if (!loaded) {
            // A table of another build: the lesson stays in the language it has.
            zq_web_warn(("the page's texts in " + code + " are not this program's").c_str());
            return std::nullopt;
        }
    }
    return LessonSettings{*language, &loaded->catalogue()};
}

} // namespace zq
