#pragma once
// The icon drawings as files: PNG images at whole multiples of their grid and
// one SVG that scales to any size.

#include "icons/IconArt.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zq::icons {

struct IconFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// RGBA pixels, rows top to bottom, of the drawing at size x size; the size is
// a whole multiple of the drawing's grid.
std::vector<std::uint8_t> paintIcon(const IconArt& art, int size);

// The drawing as an SVG document whose user units are design pixels.
std::string iconSvg(const IconArt& art);

void writeIconPng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba,
                  int size);
void writeTextFile(const std::filesystem::path& path, const std::string& text);

} // namespace zq::icons
