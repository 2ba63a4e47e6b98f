#pragma once
// A language's table of the program's texts read at run time, for a program
// that carries only Catalan (the browser's, whose first picture waits for
// every byte it fetches): the build writes it as texts-program-<code>.bin.

#include "texts/Catalogue.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace zq {

class LoadedTexts {
  public:
    // Nothing where the bytes are not a whole table of this build's texts.
    static std::unique_ptr<const LoadedTexts> read(Language language, std::vector<std::byte> bytes);

    const Catalogue& catalogue() const { return catalogue_; }

    // Made only by read, which has checked the table.
    class Checked {
        friend class LoadedTexts;
        Checked() = default;
    };
    LoadedTexts(Checked, Language language, std::vector<std::byte> bytes,
                std::vector<TextEntry> entries, std::vector<SpokenPair> spoken);
    LoadedTexts(const LoadedTexts&) = delete;
    LoadedTexts& operator=(const LoadedTexts&) = delete;

  private:
    // The views of the entries point into bytes_, which never moves.
    std::vector<std::byte> bytes_;
    std::vector<TextEntry> entries_;
    std::vector<SpokenPair> spoken_;
    Catalogue catalogue_;
};

} // namespace zq
