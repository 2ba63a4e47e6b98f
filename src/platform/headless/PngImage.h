#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zq {

// Encodes 0xRRGGBB pixels as an 8-bit RGB PNG.
std::vector<unsigned char> encodePng(int width, int height, std::span<const std::uint32_t> pixels);

// Decodes an 8-bit RGB or RGBA PNG into 0xRRGGBB pixels (for tests and checks).
struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
DecodedPng decodePng(std::span<const unsigned char> bytes);

} // namespace zq
