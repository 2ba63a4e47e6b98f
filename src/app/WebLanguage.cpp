#include "app/WebLanguage.h"

#include "platform/web/WebPage.h"

#include <array>
#include <string>
#include <string_view>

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

} // namespace zq
