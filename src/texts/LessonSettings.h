#pragma once
// The settings of a lesson, which the program's start hands to the screens
// beside the emulated PC: the PC itself stays what the old hardware was.

#include "texts/Catalogue.h"
#include "texts/Language.h"

#include <functional>
#include <optional>

namespace zq {

struct LessonSettings {
    Language language = Language::ca;
    // The language's texts where the program loaded them (the browser's
    // program carries only Catalan's); none: the program's own.
    const Catalogue* loadedTexts = nullptr;

    const Catalogue& texts() const {
        return loadedTexts != nullptr ? *loadedTexts : Catalogue::of(language);
    }
};

// Asked where the program may take another lesson's settings (each new case,
// and a screen that waits for any key): the settings from then on, or none to
// keep them. The browser's page, whose language may change, gives one.
using LessonWish = std::function<std::optional<LessonSettings>()>;

} // namespace zq
