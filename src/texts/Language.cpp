#include "texts/Language.h"

#include <cstdlib>
#include <string>

namespace zq {
namespace {

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

bool isPlainLocale(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

} // namespace

std::optional<Language> languageFromCode(std::string_view code) {
    // The language part of a locale's name: before its territory, code set or modifier.
    const std::size_t end = code.find_first_of("_-.@");
    const std::string_view language = code.substr(0, end);
    for (const Language candidate : allLanguages) {
        if (language == languageCode(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string_view languageCode(Language language) {
    switch (language) {
    case Language::ca:
        return "ca";
    case Language::es:
        return "es";
    case Language::en:
        return "en";
    }
    return "ca";
}

Language languageFromEnvironment() {
    // The locale's own setting, as the C library takes it: the first of these that is set.
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment(name);
        if (!locale.empty()) {
            break;
        }
    }
    if (isPlainLocale(locale)) {
        return Language::ca;
    }
    std::string_view list = environment("LANGUAGE");
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (const auto language = languageFromCode(list.substr(0, colon))) {
            return *language;
        }
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return languageFromCode(locale).value_or(Language::ca);
}

} // namespace zq
