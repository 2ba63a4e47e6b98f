#pragma once
// The language the browser's page wants the program to speak: chosen by the
// page's address, its school platform, its settings or the browser's own
// languages (web/texts.js), and changed there while the program runs. The
// browser's program carries its texts in Catalan only; another language's
// table comes from the page, which fetched it.

#include "texts/Language.h"
#include "texts/LessonSettings.h"
#include "texts/LoadedTexts.h"

#include <array>
#include <memory>
#include <optional>

namespace zq {

// The page's language, or nothing when it names none the program speaks.
std::optional<Language> pageLanguage();

// Tells the page the language the program speaks from now on, for the words
// of the screen it is given (a screen reader's voice follows it).
void tellProgramLanguage(Language language);

// The lessons in the page's languages, with the tables read from the page,
// kept for as long as the program runs.
class PageLessons {
  public:
    // The lesson in the language the page wants; nothing while the page has
    // not got that language's table yet (or names no language): the lesson
    // goes on as it is.
    std::optional<LessonSettings> wanted();

  private:
    std::array<std::unique_ptr<const LoadedTexts>, allLanguages.size()> loaded_;
};

} // namespace zq
