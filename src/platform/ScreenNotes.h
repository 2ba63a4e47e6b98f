#pragma once
// What a front end can tell the pupil about the screen besides its picture:
// the keys the program acts on at present, a short legend of them, the screen
// in words, and a part of it that is a table. A window puts the legend in its
// title, a page turns the keys into buttons, the description into a live
// region and the table into its markup; the headless run writes the keys and
// the description into its state and, asked to, the description on standard
// output.
//
// The program composes all of it as it draws and waits; the platform only
// carries the strings. The Machine hands the notes to its front end
// (FrontEnd::screenChanged) at the polls of a wait, and only when they have
// changed, so a front end never sees a half-drawn screen and is not told the
// same thing twice.

#include <optional>
#include <string>
#include <vector>

namespace zq {

// Rows of a text screen that a front end can give as a table with headers; the
// description leaves those rows out, since a table read as one stream of
// figures says nothing. Every text is UTF-8, as the screen shows it.
struct ScreenTable {
    std::string caption;
    // The headers of the columns, the first one over the headers of the rows.
    std::vector<std::string> columns;
    // Each row: its header, then its cells, one for each further column.
    std::vector<std::vector<std::string>> rows;
    // The rows of the screen (1..25) the table stands for.
    int firstScreenRow = 0;
    int lastScreenRow = 0;

    bool operator==(const ScreenTable&) const = default;
};

struct ScreenNotes {
    // Key-script tokens ("1", "S", ".", "space", "backspace", "enter", "left",
    // "right", "home"); ["any"] where any key goes on. F9 and F10, which act on
    // every screen, are never listed. None while the program waits for nothing.
    std::optional<std::vector<std::string>> keys;
    // What those keys do here, in short Catalan, e.g. "Espai: atura la fletxa";
    // empty when nothing waits.
    std::string keyLegend;
    // The screen in Catalan words as they are said (Machine::setSpokenForm),
    // UTF-8, on one line; empty for a blank screen.
    std::string description;
    // Set while a text screen shows one.
    std::optional<ScreenTable> table = std::nullopt;

    bool operator==(const ScreenNotes&) const = default;
};

} // namespace zq
