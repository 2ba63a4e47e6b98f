// Writes the program's icons: ID-SIZE.png for each size, ID-maskable-SIZE.png
// for each size given as maskable-SIZE (the web app's icon that a platform
// cuts to its own shape), and ID.svg.
//
//   zq_icons OUTPUT_FOLDER ID SIZE|maskable-SIZE...

#include "icons/IconArt.h"
#include "icons/IconFiles.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

int parseSize(std::string_view text) {
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc{} || end != text.data() + text.size() || size <= 0) {
        throw zq::icons::IconFileError("bad icon size '" + std::string(text) + "'");
    }
    return size;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() < 3) {
        std::cerr << "usage: zq_icons OUTPUT_FOLDER ID SIZE|maskable-SIZE...\n";
        return 2;
    }
    try {
        const std::filesystem::path folder{args[0]};
        const std::string id{args[1]};
        std::filesystem::create_directories(folder);
        constexpr std::string_view maskable = "maskable-";
        for (std::size_t i = 2; i < args.size(); ++i) {
            const bool masked = args[i].starts_with(maskable);
            const int size = parseSize(masked ? args[i].substr(maskable.size()) : args[i]);
            const auto art =
                masked ? zq::icons::maskableIconArt() : zq::icons::iconArtForSize(size);
            const std::string name = masked ? "-maskable-" : "-";
            zq::icons::writeIconPng(folder / (id + name + std::to_string(size) + ".png"),
                                    zq::icons::paintIcon(art, size), size);
        }
        zq::icons::writeTextFile(folder / (id + ".svg"),
                                 zq::icons::iconSvg(zq::icons::scalableIconArt()));
    } catch (const std::exception& error) {
        std::cerr << "zq_icons: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
