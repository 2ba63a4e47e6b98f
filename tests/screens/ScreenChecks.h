#pragma once
// Checks shared by the tests of the menus and of the markers on the chart.

#include "chart/GlyphFont.h"
#include "chart/GraphicText.h"
#include "model/PupilEvents.h"
#include "platform/Machine.h"
#include "platform/TextFont.h"
#include "support/ProgramFont.h"
#include "support/ScriptedMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace zq::test {

// Whether two four-colour screens agree on the rectangle (x0,y0)-(x1,y1).
inline testing::AssertionResult sameArea(const Machine& actual, const Machine& expected, int x0,
                                         int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int a = pixelAt(actual, x, y);
            const int e = pixelAt(expected, x, y);
            if (a != e) {
                return testing::AssertionFailure()
                       << "pixel (" << x << "," << y << ") is " << a << ", expected " << e;
            }
        }
    }
    return testing::AssertionSuccess();
}

// Whether every pixel of the rectangle has the colour.
inline testing::AssertionResult areaIs(const Machine& machine, int colour, int x0, int y0, int x1,
                                       int y1) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (pixelAt(machine, x, y) != colour) {
                return testing::AssertionFailure() << "pixel (" << x << "," << y << ") is "
                                                   << pixelAt(machine, x, y) << ", not " << colour;
            }
        }
    }
    return testing::AssertionSuccess();
}

// A blank four-colour screen with nothing but one graphic text on it.
inline std::unique_ptr<ScriptedMachine> textAlone(std::string_view text, float x, float y,
                                                  int colour) {
    auto reference = std::make_unique<ScriptedMachine>("");
    reference->machine.setMode(1);
    drawGraphicText(reference->machine, programFont(), text, x, y, colour);
    return reference;
}

// Whether the band of rows y..y+7 shows exactly the text at (x, y) and nothing
// else between columns x0 and x1.
inline testing::AssertionResult showsTextAlone(const Machine& machine, std::string_view text,
                                               float x, float y, int colour, int x0 = 0,
                                               int x1 = 319) {
    const auto reference = textAlone(text, x, y, colour);
    const int top = static_cast<int>(y);
    return sameArea(machine, reference->machine, x0, top, x1, top + 7);
}

// Reads back the characters written on the 40x25 grid of the four-colour screen
// by matching each 8x8 cell against the text font; '?' for a cell that matches
// no character.
inline std::string gridText(const Machine& machine, int row, int column, int length) {
    std::string text;
    for (int c = column; c < column + length; ++c) {
        char found = '?';
        for (int code = 32; code < 256; ++code) {
            const TextGlyph& glyph = textGlyph(static_cast<std::uint8_t>(code));
            bool same = true;
            for (int y = 0; y < 8 && same; ++y) {
                for (int x = 0; x < 8 && same; ++x) {
                    const bool lit = (glyph[static_cast<std::size_t>(y)] & (0x80u >> x)) != 0;
                    same = pixelAt(machine, (c - 1) * 8 + x, (row - 1) * 8 + y) == (lit ? 3 : 0);
                }
            }
            if (same) {
                found = static_cast<char>(code);
                break;
            }
        }
        text += found;
    }
    return text;
}

// Whether every cell of the text screen is a blank in these colours.
inline testing::AssertionResult emptyTextScreen(const Machine& machine, int foreground,
                                                int background) {
    if (machine.display().mode != DisplayMode::Text) {
        return testing::AssertionFailure() << "not in text mode";
    }
    const TextCell blank{' ', static_cast<std::uint8_t>(foreground),
                         static_cast<std::uint8_t>(background)};
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const TextCell& cell = machine.display().text.cell(row, column);
            if (!(cell == blank)) {
                return testing::AssertionFailure()
                       << "cell (" << row << "," << column << ") holds code " << int{cell.code}
                       << " in " << int{cell.foreground} << " on " << int{cell.background};
            }
        }
    }
    return testing::AssertionSuccess();
}

// Whether two text screens show the same cells with the cursor at the same place.
inline testing::AssertionResult sameTextScreen(const Machine& actual, const Machine& expected) {
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            if (!(actual.display().text.cell(row, column) ==
                  expected.display().text.cell(row, column))) {
                return testing::AssertionFailure()
                       << "cell (" << row << "," << column << ") differs: " << textRow(actual, row);
            }
        }
    }
    const Cursor& a = actual.display().cursor;
    const Cursor& e = expected.display().cursor;
    if (a.row != e.row || a.column != e.column || a.visible != e.visible) {
        return testing::AssertionFailure() << "cursor at " << a.row << "," << a.column
                                           << " instead of " << e.row << "," << e.column;
    }
    return testing::AssertionSuccess();
}

// Counts what the program reports of the pupil's work.
struct RecordingEvents : PupilEvents {
    void caseChosen(std::string_view, std::optional<int>, const FrequencyTable&) override {}
    void estimateChecked(const EstimateCheck&) override {}
    void caseAbandoned() override { ++abandons; }
    void programQuit() override { ++quits; }
    int abandons = 0;
    int quits = 0;
};

} // namespace zq::test
