/*
 * Splits an output into the 4:3 picture and the border around it, in whole pixels, counting
 * negative sizes as zero.
 */
#include "platform/sdl/WindowLayout.h"

#include <algorithm>

namespace zq {

PictureRect letterbox(int outputWidth, int outputHeight) {
    const int w = std::max(outputWidth, 0);
    const int h = std::max(outputHeight, 0);
    // Compare w/h with 4/3 in whole numbers.
    if (static_cast<long>(w) * 3 > static_cast<long>(h) * 4) {
        // Too wide, so the height decides: 1000x480 gives a picture 640 wide at x = 180.
        const int width = static_cast<int>(static_cast<long>(h) * 4 / 3);
        return {(w - width) / 2, 0, width, h};
    }
    const int height = static_cast<int>(static_cast<long>(w) * 3 / 4);
    return {0, (h - height) / 2, w, height};
}

std::array<PictureRect, 4> bellBands(int outputWidth, int outputHeight) {
    const int w = std::max(outputWidth, 0);
    const int h = std::max(outputHeight, 0);
    const PictureRect r = letterbox(w, h);
    // A sixtieth of the shorter side: 8 pixels of a 640x480 window.
    const int edge = std::min(std::max(4, std::min(w, h) / 60), std::min(w, h));
    // Each band covers the border on its side, or edge pixels where that is thinner: at 1000x480,
    // 180 left and right, 8 top and bottom. Bands overlap in the corners.
    const int top = std::max(edge, r.y);
    const int bottom = std::max(edge, h - r.y - r.height);
    const int left = std::max(edge, r.x);
    const int right = std::max(edge, w - r.x - r.width);
    return {
        {{0, 0, w, top}, {0, h - bottom, w, bottom}, {0, 0, left, h}, {w - right, 0, right, h}}};
}

} // namespace zq
