#pragma once
// A Machine driven by a key script on the headless front end, for tests that
// call the program's routines directly.

#include "platform/Machine.h"
#include "platform/headless/HeadlessFrontEnd.h"
#include "platform/headless/KeyScript.h"

#include <memory>
#include <string>
#include <string_view>

namespace zq::test {

struct ScriptedMachine {
    explicit ScriptedMachine(std::string_view script, std::uint64_t seed = 1)
        : frontEnd(parseKeyScript(script, "test script")), machine(frontEnd, seed) {
        machine.seedRandomFromClock();
    }
    HeadlessFrontEnd frontEnd;
    Machine machine;
};

// The text of a row of the text screen (1-based), as CP437 bytes.
inline std::string textRow(const Machine& machine, int row) {
    std::string s;
    for (int column = 1; column <= 80; ++column) {
        s += static_cast<char>(machine.display().text.cell(row, column).code);
    }
    return s;
}

// The text at (row, column) of the given length, as CP437 bytes.
inline std::string textAt(const Machine& machine, int row, int column, int length) {
    return textRow(machine, row)
        .substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
}

inline int pixelAt(const Machine& machine, int x, int y) {
    return machine.display().graphics.pixel(x, y);
}

} // namespace zq::test
