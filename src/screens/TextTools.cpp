#include "screens/TextTools.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zq {
namespace {

constexpr char topLeft = '\xda';
constexpr char topRight = '\xbf';
constexpr char bottomRight = '\xd9';
constexpr char bottomLeft = '\xc0';
constexpr char horizontal = '\xc4';
constexpr char vertical = '\xb3';

void putCharacter(Machine& machine, int row, int column, char code) {
    machine.locate(row, column);
    machine.writeText(std::string_view(&code, 1));
}

} // namespace

void writeAt(Machine& machine, int row, int column, std::string_view text) {
    machine.locate(row, column);
    machine.writeText(text);
}

void writeLines(Machine& machine, int row, int column, std::string_view text, int rowStep) {
    for (std::size_t start = 0; start <= text.size(); row += rowStep) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) {
            writeAt(machine, row, column, text.substr(start, end - start));
        }
        start = end + 1;
    }
}

void drawTextFrame(Machine& machine, int left, int top, int right, int bottom) {
    putCharacter(machine, top, left, topLeft);
    for (int c = left + 1; c <= right - 1; ++c) {
        putCharacter(machine, top, c, horizontal);
    }
    putCharacter(machine, top, right, topRight);
    for (int r = top + 1; r <= bottom - 1; ++r) {
        putCharacter(machine, r, right, vertical);
    }
    putCharacter(machine, bottom, right, bottomRight);
    for (int c = right - 1; c >= left + 1; --c) {
        putCharacter(machine, bottom, c, horizontal);
    }
    putCharacter(machine, bottom, left, bottomLeft);
    for (int r = bottom - 1; r >= top + 1; --r) {
        putCharacter(machine, r, left, vertical);
    }
}

void drawScreenHeading(Machine& machine, const LessonSettings& lesson, bool hideCursor) {
    machine.setTextColours(7, 1, 1);
    machine.clearScreen();
    machine.setTextColours(std::nullopt, 0);
    machine.locate(2, 2, hideCursor ? std::optional<bool>(false) : std::nullopt);
    machine.writeText(lesson.texts().text(TextId::screen_heading));
    machine.setTextColours(14, 0);
    drawTextFrame(machine, 1, 1, 19, 3);
    machine.setTextColours(7, 1);
}

std::string readEntryField(Machine& machine, int row, int column, int maxLength, int endRow,
                           int endColumn) {
    machine.locate(row, column, true);
    std::string entry;
    for (;;) {
        const std::string key = machine.readKey();
        // Nothing pending, or an extended key (a zero and a scan code): echoing
        // those would put a stray zero and a scan code into the field.
        if (key.size() != 1) {
            continue;
        }
        const auto code = static_cast<std::uint8_t>(key.front());
        if (code == 13) {
            machine.locate(endRow, endColumn);
            return entry;
        }
        if (code == 8) {
            if (!entry.empty()) {
                machine.locate(std::nullopt, machine.cursorColumn() - 1);
                machine.writeText(" ");
                machine.locate(std::nullopt, machine.cursorColumn() - 1);
                entry.pop_back();
            }
            continue;
        }
        if (static_cast<int>(entry.size()) < maxLength) {
            machine.writeText(key);
            entry += key;
        }
    }
}

} // namespace zq
