#pragma once
// The languages the program speaks, and how a run finds the one it shows.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zq {

enum class Language : std::uint8_t { ca, es, en };

inline constexpr std::array allLanguages{Language::ca, Language::es, Language::en};

// "ca", "es" or "en", also as a locale's name ("es_ES.UTF-8", "en_GB", "ca@valencia");
// nothing for any other.
std::optional<Language> languageFromCode(std::string_view code);

std::string_view languageCode(Language language);

// gettext's order: LANGUAGE (a colon-separated list, its first language we
// have), then LC_ALL, LC_MESSAGES and LANG; C, POSIX, none or a language we do
// not have give Catalan. LANGUAGE counts only where the locale is not C.
Language languageFromEnvironment();

} // namespace zq
