#pragma once
// What the adapter shows: the mode, the text screen with its cursor and border,
// and the graphics screen.

#include "platform/GraphicsScreen.h"
#include "platform/TextScreen.h"

#include <cstdint>
#include <span>

namespace zq {

enum class DisplayMode { Text, Graphics1, Graphics2 };

struct Cursor {
    int row = 1;
    int column = 1;
    bool visible = false;
};

struct Display {
    DisplayMode mode = DisplayMode::Text;
    TextScreen text;
    GraphicsScreen graphics;
    Cursor cursor;
    int border = 0;
    // Bumped on every change of the text screen, cursor, mode or border.
    std::uint64_t textGeneration = 0;

    std::uint64_t generation() const { return textGeneration + graphics.generation(); }
};

inline constexpr int displayPixelWidth = 640;
inline constexpr int displayPixelHeight = 200;

// The picture as the adapter sends it to the monitor: 640x200 pixels 0xRRGGBB
// (text cells 8x8, mode 1 pixels doubled across), without the cursor.
void renderDisplay(const Display& display, std::span<std::uint32_t> out);

// The mode's own pixels: text 640x200, mode 1 320x200, mode 2 640x200.
int nativeWidth(const Display& display);
void renderNative(const Display& display, std::span<std::uint32_t> out);

} // namespace zq
