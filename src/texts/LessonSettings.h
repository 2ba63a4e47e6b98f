#pragma once
// The settings of a lesson, which the program's start hands to the screens
// beside the emulated PC: the PC itself stays what the old hardware was.

#include "texts/Catalogue.h"
#include "texts/Language.h"

namespace zq {

struct LessonSettings {
    Language language = Language::ca;

    const Catalogue& texts() const { return Catalogue::of(language); }
};

} // namespace zq
