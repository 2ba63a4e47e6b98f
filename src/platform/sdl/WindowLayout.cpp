#include "platform/sdl/WindowLayout.h"

#include <algorithm>
#include <cstdint>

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

std::vector<int> nearestSources(int sourceSize, int targetSize) {
    std::vector<int> sources(static_cast<std::size_t>(std::max(targetSize, 0)));
    if (sourceSize <= 0 || targetSize <= 0) {
        return sources;
    }
    const auto step = static_cast<std::uint32_t>((static_cast<std::uint64_t>(sourceSize) << 16) /
                                                 static_cast<std::uint64_t>(targetSize));
    std::uint32_t position = step / 2;
    for (int& source : sources) {
        source = std::min(static_cast<int>(position >> 16), sourceSize - 1);
        position += step;
    }
    return sources;
}

} // namespace zq
