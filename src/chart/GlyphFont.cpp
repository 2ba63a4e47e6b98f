#include "chart/GlyphFont.h"

#include "chart/GlyphTable.h"

namespace zq {

GlyphFont buildGlyphFont(Machine& machine) {
    GlyphFont font;
    machine.setMode(2);
    machine.clearScreen();
    machine.locate(1, 1);
    machine.writeText("a ", true);
    machine.graphics().getImage(Point{0, 0}, Point{15, 7}, font.glyphImage);
    machine.clearScreen();
    for (const GlyphRows& glyph : glyphTable) {
        font.glyphs[static_cast<std::size_t>(glyph.code)] = glyph.rows;
    }
    return font;
}

} // namespace zq
