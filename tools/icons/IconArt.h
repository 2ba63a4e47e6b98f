#pragma once
// The program's icon: the chart screen in small, a bar chart of a distribution
// standing on the axis strip, the frequency ruler beside it and the arrow
// pointing up at the mean, in the four colours of graphics mode 1. It is laid
// out in whole design pixels on a square grid, so every size that is a whole
// multiple of the grid stays as sharp as the screen it comes from.

#include <cstdint>
#include <vector>

namespace zq::icons {

// An axis-aligned block of design pixels in a colour of the mode-1 palette
// (0 black, 1 cyan, 2 magenta, 3 white).
struct Block {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint8_t colour = 0;
};

// Blocks painted in order over a transparent square of grid x grid pixels.
struct IconArt {
    int grid = 0;
    std::vector<Block> blocks;
};

// The drawing for an icon of size x size pixels, on the finest of the grids
// 32, 24 and 16 that divides the size (the chart's own arrow needs the finest);
// none (grid 0) when none does.
IconArt iconArtForSize(int size);

// The finest drawing, for the icon that scales to any size.
IconArt scalableIconArt();

// The finest drawing on an opaque black square twice its size, for a
// platform that cuts an icon to a shape of its own: the drawing stays within
// the central circle of 80% of the width that every such shape keeps.
IconArt maskableIconArt();

} // namespace zq::icons
