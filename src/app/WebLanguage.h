#pragma once
// The language the browser's page wants the program to speak: chosen by the
// page's address, its school platform, its settings or the browser's own
// languages (web/texts.js), and changed there while the program runs.

#include "texts/Language.h"

#include <optional>

namespace zq {

// The page's language, or nothing when it names none the program speaks.
std::optional<Language> pageLanguage();

// Tells the page the language the program speaks from now on, for the words
// of the screen it is given (a screen reader's voice follows it).
void tellProgramLanguage(Language language);

} // namespace zq
