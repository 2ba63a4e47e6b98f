#pragma once
// The adapter's 640x200 frame scaled to the size it is shown at, sharp or by
// nearest neighbour, an area at a time. The window and the browser page both
// draw through it.

#include "platform/DisplayOverlay.h"
#include "platform/Scaling.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace zq {

// An area of the scaled picture, in its own pixels; empty when width or height is 0.
struct ScaledArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScaledArea&) const = default;
};

// For each of targetSize pixels, the source pixel it shows when sourceSize
// pixels are stretched over them by nearest neighbour, with the same 16.16
// fixed-point steps as SDL's software stretch: pixel i shows source
// (step / 2 + i * step) >> 16, step = (sourceSize << 16) / targetSize. The
// window drew through that stretch before it drew the picture itself, and its
// nearest-neighbour picture stays pixel for pixel as it was.
std::vector<int> nearestSources(int sourceSize, int targetSize);

class FrameScaler {
  public:
    // The weights of a scaled pixel's sources add up to this.
    static constexpr int wholeWeight = 256;

    FrameScaler() = default;
    // The frame shown at width x height pixels.
    FrameScaler(int width, int height, Scaling scaling);

    int width() const { return width_; }
    int height() const { return height_; }
    Scaling scaling() const { return scaling_; }

    // The scaled pixels that show anything of the frame area: with sharp
    // scaling also those on its edge, where it blends with its neighbours.
    ScaledArea scaledArea(const FrameArea& area) const;

    // Writes the scaled pixels of the area (clipped to the picture) from the
    // frame's 640x200 words. Each of a word's four bytes is blended on its
    // own, so 0xAARRGGBB and the canvas's bytes R, G, B, A scale alike. out
    // holds the scaled picture from its top-left pixel on, pitch words a row.
    void draw(std::span<const std::uint32_t> frame, const ScaledArea& area,
              std::span<std::uint32_t> out, int pitch) const;

  private:
    // One axis: for each scaled pixel, the consecutive source pixels it takes
    // from first[d] on, with their weights (out of wholeWeight) from
    // weights[offsets[d]] to weights[offsets[d + 1]].
    struct Axis {
        std::vector<int> first;
        std::vector<int> offsets{0};
        std::vector<std::uint16_t> weights;

        int size() const { return static_cast<int>(first.size()); }
        int taps(int d) const {
            return offsets[static_cast<std::size_t>(d) + 1] - offsets[static_cast<std::size_t>(d)];
        }
        int last(int d) const { return first[static_cast<std::size_t>(d)] + taps(d) - 1; }
        const std::uint16_t* weightsOf(int d) const {
            return weights.data() + offsets[static_cast<std::size_t>(d)];
        }
        // The scaled pixels [begin, end) that take anything of sources [from, to).
        std::pair<int, int> reaching(int from, int to) const;
    };

    static Axis sharpAxis(int sourceSize, int targetSize);
    static Axis nearestAxis(int sourceSize, int targetSize);

    void drawNearest(std::span<const std::uint32_t> frame, const ScaledArea& area,
                     std::span<std::uint32_t> out, int pitch) const;
    void drawSharp(std::span<const std::uint32_t> frame, const ScaledArea& area,
                   std::span<std::uint32_t> out, int pitch) const;

    int width_ = 0;
    int height_ = 0;
    Scaling scaling_ = Scaling::Sharp;
    Axis across_;
    Axis down_;
    // The source rows of an area as scaled across, between the two passes of
    // a sharp draw.
    mutable std::vector<std::uint64_t> acrossRows_;
};

} // namespace zq
