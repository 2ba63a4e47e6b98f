#include "platform/TextScreenWords.h"

#include "platform/Cp437.h"

#include <cstdint>

namespace zq {
namespace {

// The single and double lines, corners and crossings of the box-drawing range.
bool isFrameCharacter(std::uint8_t code) {
    return code >= 0xB3 && code <= 0xDA;
}

bool isBlank(std::uint8_t code) {
    return code == ' ' || code == 0 || code == 0xFF || isFrameCharacter(code);
}

} // namespace

std::string textScreenWords(const TextScreen& screen, int leftOutFirst, int leftOutLast) {
    std::string cp437;
    const auto breakWord = [&cp437] {
        if (!cp437.empty() && cp437.back() != ' ') {
            cp437 += ' ';
        }
    };
    for (int row = 1; row <= TextScreen::rows; ++row) {
        if (row >= leftOutFirst && row <= leftOutLast) {
            continue;
        }
        bool blankBefore = false;
        for (int column = 1; column <= TextScreen::columns; ++column) {
            const std::uint8_t code = screen.cell(row, column).code;
            if (isBlank(code)) {
                blankBefore = true;
                continue;
            }
            if (blankBefore) {
                breakWord();
            }
            blankBefore = false;
            cp437 += static_cast<char>(code);
        }
        // The next row's text follows after one blank.
        breakWord();
    }
    if (!cp437.empty()) {
        cp437.pop_back();
    }
    return cp437ToUtf8(cp437);
}

} // namespace zq
