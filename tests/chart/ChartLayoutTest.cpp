#include "chart/ChartLayout.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(ClearMessageLine, BlanksRows191To199AcrossTheScreenInEitherMode) {
    for (const int mode : {1, 2}) {
        GraphicsScreen screen;
        screen.reset(mode);
        const auto right = static_cast<float>(screen.width() - 1);
        screen.fillBox(Point{0, 0}, Point{right, 199}, 1);
        clearMessageLine(screen);
        for (int y = 0; y < GraphicsScreen::height; ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                ASSERT_EQ(screen.pixel(x, y), y >= 191 ? 0 : 1)
                    << "mode " << mode << " at " << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace zq
