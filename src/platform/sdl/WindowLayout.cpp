#include "platform/sdl/WindowLayout.h"

#include <algorithm>

namespace zq {

PictureRect letterbox(int outputWidth, int outputHeight) {
    const int w = std::max(outputWidth, 0);
    const int h = std::max(outputHeight, 0);
    // Compare w/h with 4/3 in whole numbers.
    if (static_cast<long>(w) * 3 > static_cast<long>(h) * 4) {
        const int width = static_cast<int>(static_cast<long>(h) * 4 / 3);
        return {(w - width) / 2, 0, width, h};
    }
    const int height = static_cast<int>(static_cast<long>(w) * 3 / 4);
    return {0, (h - height) / 2, w, height};
}

} // namespace zq
