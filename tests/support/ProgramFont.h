#pragma once
// The program's glyph font for tests that draw on a screen of their own: built
// once, on a machine of its own, as the program builds it at start-up.

#include "chart/GlyphFont.h"
#include "support/Lessons.h"
#include "support/ScriptedMachine.h"

namespace zq::test {

inline const GlyphFont& programFont() {
    static const GlyphFont font = [] {
        ScriptedMachine builder("");
        return buildGlyphFont(builder.machine);
    }();
    return font;
}

} // namespace zq::test
