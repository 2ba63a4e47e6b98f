#include "chart/GraphicText.h"

namespace zq {

void drawGraphicText(Machine& machine, const GlyphFont& font, std::string_view text, float x,
                     float y, int colour) {
    std::array<std::uint8_t, 32> image = font.glyphImage;
    for (const char c : text) {
        const auto code = static_cast<std::uint8_t>(c);
        if (code >= GlyphFont::firstCode) {
            const auto& rows = font.glyphs[code];
            for (std::size_t row = 0; row < 8; ++row) {
                image[4 + 2 * row] = static_cast<std::uint8_t>(rows[row] * colour);
                image[5 + 2 * row] = 0;
            }
            machine.graphics().putImage(Point{x, y}, image);
        }
        x += code == 'N' ? 5.0f : 4.0f;
    }
}

float graphicTextWidth(std::string_view text) {
    float width = 0;
    for (const char c : text) {
        width += c == 'N' ? 5.0f : 4.0f;
    }
    return width;
}

} // namespace zq
