#pragma once
// The settings of a lesson, which the program's start hands to the screens
// beside the emulated PC: the PC itself stays what the old hardware was.

#include "texts/Catalogue.h"
#include "texts/Language.h"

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

} // namespace zq
