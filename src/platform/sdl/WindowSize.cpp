/*
 * Counts the 640x480 steps that fit each way inside the borders; the tighter direction decides.
 */
#include "platform/sdl/WindowSize.h"

#include <algorithm>

namespace zq {

int largestFittingScale(int usableWidth, int usableHeight, const WindowBorders& borders,
                        int largest) {
    constexpr int baseWidth = 640;
    constexpr int baseHeight = 480;
    const int across = (usableWidth - borders.left - borders.right) / baseWidth;
    const int down = (usableHeight - borders.top - borders.bottom) / baseHeight;
    // 1920x1040 with usualBorders leaves 1912x996, so 2.
    return std::clamp(std::min(across, down), 1, std::max(largest, 1));
}

} // namespace zq
