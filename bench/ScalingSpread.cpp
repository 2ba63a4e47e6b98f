// Prints how evenly the scaled picture weighs a one-pixel line: for each
// screen size and scaling, the strongest line over the weakest of those on
// every source row, and of those on every source column (1.00: all alike).
// A white line on black; its strength is summed across it on the colour values.

#include "platform/FrameScaler.h"
#include "support/AreaSampling.h"

#include <cstdio>

int main() {
    struct Size {
        const char* what;
        int width;
        int height;
    };
    const Size sizes[] = {{"window 640x480", 640, 480},
                          {"browser page on a 1366x768 screen", 862, 646},
                          {"1366x768 full screen", 1024, 768},
                          {"1920x1080 full screen", 1440, 1080}};
    std::printf("| Picture on screen | Sharp: rows, columns | Nearest: rows, columns |\n");
    std::printf("|---|---|---|\n");
    for (const Size& s : sizes) {
        std::printf("| %s (%dx%d) |", s.what, s.width, s.height);
        for (const zq::Scaling scaling : {zq::Scaling::Sharp, zq::Scaling::Nearest}) {
            const zq::test::LineTotals totals = zq::test::measureLines(
                zq::FrameScaler(s.width, s.height, scaling), 0x000000u, 0xFFFFFFu);
            std::printf(" %.3f, %.3f |", totals.rowSpread(), totals.columnSpread());
        }
        std::printf("\n");
    }
}
