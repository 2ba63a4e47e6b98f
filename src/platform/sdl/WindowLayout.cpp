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

std::array<PictureRect, 4> bellBands(int outputWidth, int outputHeight) {
    const int w = std::max(outputWidth, 0);
    const int h = std::max(outputHeight, 0);
    const PictureRect r = letterbox(w, h);
    // A sixtieth of the shorter side: 8 pixels of a 640x480 window.
    const int edge = std::min(std::max(4, std::min(w, h) / 60), std::min(w, h));
    const int top = std::max(edge, r.y);
    const int bottom = std::max(edge, h - r.y - r.height);
    const int left = std::max(edge, r.x);
    const int right = std::max(edge, w - r.x - r.width);
    return {
        {{0, 0, w, top}, {0, h - bottom, w, bottom}, {0, 0, left, h}, {w - right, 0, right, h}}};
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

namespace {

long halfPeriodsSince(Clock::time_point origin, Clock::time_point now) {
    if (now < origin) {
        return 0;
    }
    return static_cast<long>((now - origin) / cursorBlinkHalfPeriod);
}

} // namespace

bool cursorBlinkOn(Clock::time_point origin, Clock::time_point now) {
    return halfPeriodsSince(origin, now) % 2 == 0;
}

Clock::time_point nextBlinkEdge(Clock::time_point origin, Clock::time_point now) {
    return origin + (halfPeriodsSince(origin, now) + 1) * cursorBlinkHalfPeriod;
}

} // namespace zq
