#pragma once
// The screen in words as it is said (ScreenNotes::description): the screens
// keep their letters as they were drawn, but a speech engine reads a title
// spaced for display letter by letter, a decimal point as Catalan writes no
// number, and an old or unaccented spelling wrongly. Every screen form that
// is said otherwise is paired here with its spoken form, in one table.

#include <span>
#include <string>
#include <string_view>

namespace zq {

struct SpokenForm {
    std::string_view shown;  // as a screen's words give it (UTF-8)
    std::string_view spoken; // as it is said
};

// The pairs of the program's screens.
std::span<const SpokenForm> spokenForms();

// The words of a screen as they are said: each shown form, where it stands as
// whole words, replaced by its spoken form, and each decimal point of a
// number written as the comma it is in Catalan (".5" as "0,5").
std::string spokenWords(std::string_view shown);

} // namespace zq
