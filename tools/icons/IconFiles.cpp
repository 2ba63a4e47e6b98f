#include "icons/IconFiles.h"

#include "platform/Palette.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace zq::icons {

namespace {

constexpr int channels = 4;

std::array<std::uint8_t, 3> rgbOf(std::uint8_t colour) {
    const std::uint32_t rgb = zq::mode1ColourRgb.at(colour);
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb)};
}

std::string hexOf(std::uint8_t colour) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%06X",
                  static_cast<unsigned>(zq::mode1ColourRgb.at(colour)));
    return text.data();
}

} // namespace

std::vector<std::uint8_t> paintIcon(const IconArt& art, int size) {
    if (art.grid <= 0 || size <= 0 || size % art.grid != 0) {
        throw IconFileError("an icon of " + std::to_string(size) +
                            " pixels is not a whole multiple of its drawing's grid");
    }
    const int scale = size / art.grid;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * channels, 0);
    for (const Block& block : art.blocks) {
        const auto rgb = rgbOf(block.colour);
        const int top = std::max(block.y, 0) * scale;
        const int bottom = std::min(block.y + block.height, art.grid) * scale;
        const int left = std::max(block.x, 0) * scale;
        const int right = std::min(block.x + block.width, art.grid) * scale;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const auto at = (static_cast<std::size_t>(y) * size + x) * channels;
                rgba[at] = rgb[0];
                rgba[at + 1] = rgb[1];
                rgba[at + 2] = rgb[2];
                rgba[at + 3] = 0xFF;
            }
        }
    }
    return rgba;
}

std::string iconSvg(const IconArt& art) {
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << art.grid * 8 << "\" height=\""
        << art.grid * 8 << "\" viewBox=\"0 0 " << art.grid << ' ' << art.grid
        << "\" shape-rendering=\"crispEdges\">\n"
        << "<title>ZELTORAQUIMBAVEST</title>\n";
    for (const Block& block : art.blocks) {
        svg << "<rect x=\"" << block.x << "\" y=\"" << block.y << "\" width=\"" << block.width
            << "\" height=\"" << block.height << "\" fill=\"" << hexOf(block.colour) << "\"/>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

void writeIconPng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba,
                  int size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        throw IconFileError("cannot write " + path.string() + ": " + image.message);
    }
}

void writeTextFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        throw IconFileError("cannot write " + path.string());
    }
}

} // namespace zq::icons
