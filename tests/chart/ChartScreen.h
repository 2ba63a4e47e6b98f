#pragma once
// Helpers for the tests of the chart screen: checks of text and rectangles on
// the four-colour screen.

#include "chart/GlyphFont.h"
#include "support/ProgramFont.h"
#include "support/ScriptedMachine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace zq::test {

// Every pixel of the 320x200 screen, row by row.
inline std::vector<int> screenPixels(const Machine& machine) {
    std::vector<int> pixels;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            pixels.push_back(pixelAt(machine, x, y));
        }
    }
    return pixels;
}

struct Rect {
    int left;
    int top;
    int right;
    int bottom;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Counts the pixels of the rectangle that are not of the given colour.
inline int pixelsNotOf(const Machine& machine, Rect r, int colour) {
    int count = 0;
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            count += pixelAt(machine, x, y) != colour ? 1 : 0;
        }
    }
    return count;
}

// Checks that text stands with its first cell at (x, y): each 4x8 cell shows
// its glyph's lit pixels in `lit` and the others in `dark`, and the column just
// left of the text is `dark` too, so the text is not drawn further left.
inline void expectText(const Machine& machine, std::string_view text, int x, int y, int lit,
                       int dark) {
    const GlyphFont& font = programFont();
    SCOPED_TRACE(::testing::Message() << "text \"" << text << "\" at (" << x << ", " << y << ")");
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(pixelAt(machine, x - 1, y + row), dark) << "left of the text, row " << row;
    }
    int cellX = x;
    for (const char c : text) {
        const auto code = static_cast<std::uint8_t>(c);
        const auto& rows = font.glyphs[code];
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 4; ++column) {
                const bool on =
                    ((rows[static_cast<std::size_t>(row)] >> (6 - 2 * column)) & 3) != 0;
                EXPECT_EQ(pixelAt(machine, cellX + column, y + row), on ? lit : dark)
                    << "character '" << c << "' column " << column << " row " << row;
            }
        }
        cellX += code == 'N' ? 5 : 4;
    }
}

} // namespace zq::test
