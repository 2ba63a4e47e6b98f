#pragma once
// The settings of a lesson, which the program's start hands to the screens
// beside the emulated PC: the PC itself stays what the old hardware was.

#include "texts/Catalogue.h"
#include "texts/Language.h"
#include "texts/LessonChoices.h"

#include <functional>
#include <optional>

namespace zq {

struct ExampleSet;

struct LessonSettings {
    Language language = Language::ca;
    // The language's texts where the program loaded them (the browser's
    // program carries only Catalan's); none: the program's own.
    const Catalogue* loadedTexts = nullptr;
    // The teacher's set that takes the prepared examples' place, owned by the
    // program's start for the whole run; none: the fourteen prepared examples.
    const ExampleSet* examples = nullptr;
    // What the set fixes of the lesson (the set's own, copied here).
    LessonChoices choices{};

    const Catalogue& texts() const {
        return loadedTexts != nullptr ? *loadedTexts : Catalogue::of(language);
    }
};

// Asked where the program may take another lesson's settings (each new case,
// and a screen that waits for any key): the settings from then on, or none to
// keep them. The browser's page, whose language may change, gives one.
using LessonWish = std::function<std::optional<LessonSettings>()>;

// The lesson a wish for another language asks for: the wish's language and
// texts, with the lesson's own set and what it fixes where the wish brings no set.
inline LessonSettings wishedLesson(const LessonSettings& current, LessonSettings wish) {
    if (wish.examples == nullptr) {
        wish.examples = current.examples;
        wish.choices = current.choices;
    }
    return wish;
}

} // namespace zq
