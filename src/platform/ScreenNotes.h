#pragma once
// What a front end can tell the pupil about the screen besides its picture:
// the keys the program acts on at present, a short legend of them, and the
// screen in words. A window puts the legend in its title, a page turns the keys
// into buttons and the description into a live region, the headless run writes
// both into its state and, asked to, the description on standard output.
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

struct ScreenNotes {
    // Key-script tokens ("1", "S", ".", "space", "backspace", "enter", "left",
    // "right", "home"); ["any"] where any key goes on. F9 and F10, which act on
    // every screen, are never listed. None while the program waits for nothing.
    std::optional<std::vector<std::string>> keys;
    // What those keys do here, in short Catalan, e.g. "Espai: atura la fletxa";
    // empty when nothing waits.
    std::string keyLegend;
    // The screen in Catalan words, UTF-8, on one line; empty for a blank screen.
    std::string description;

    bool operator==(const ScreenNotes&) const = default;
};

} // namespace zq
