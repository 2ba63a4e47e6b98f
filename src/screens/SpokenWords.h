#pragma once
// The screen in words as it is said (ScreenNotes::description): the screens
// keep their letters as they were drawn, but a speech engine reads a title
// spaced for display letter by letter, a decimal point where the language
// writes a comma, and an old or unaccented spelling wrongly. The catalogue
// pairs every text that is said otherwise with its spoken form; this turns
// those pairs into the words of whole screens.

#include "texts/Catalogue.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

struct SpokenForm {
    std::string shown;  // as a screen's words give it (UTF-8, blanks single)
    std::string spoken; // as it is said
};

class SpokenWords {
  public:
    explicit SpokenWords(const Catalogue& texts);

    // The words of a screen as they are said: each shown form, where it stands
    // as whole words, replaced by its spoken form, and each decimal point of a
    // number written as the language writes it (".5" as "0,5" in Catalan).
    std::string operator()(std::string_view shown) const;

    // The pairs said otherwise than shown, in the order they are applied.
    std::span<const SpokenForm> forms() const { return forms_; }

  private:
    std::vector<SpokenForm> forms_;
    std::string decimalSeparator_;
};

} // namespace zq
