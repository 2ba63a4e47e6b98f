#pragma once
// Tells which screen the display shows, the way a pupil looking at it would:
// by the texts of the text screens, by the message on the bottom line of the
// chart screen and by the drawings over the chart.

#include "platform/Display.h"

#include <string>
#include <string_view>
#include <vector>

namespace zq::soak {

enum class Screen {
    Title,
    InstructionPage,
    SourceMenu,
    FrequencyEntry,
    ExampleList,
    TargetQuestion,    // options screen: mean or median
    ShowOtherQuestion, // options screen: show the other parameter (S-N)
    Sweep,
    Balance,
    Hatching, // the median's first stage: the chart hatched left and right
    Vessels,  // the median's second stage
    Adjust,
    AcceptedPause, // "Aproximació correcta!" and the space-bar prompt
    ResultMenu,
    ClosingMenu,
    Unknown,
};

inline constexpr int screenCount = static_cast<int>(Screen::Unknown) + 1;

std::string_view screenName(Screen screen);

struct Seen {
    Screen screen = Screen::Unknown;
    int detail = 0; // the instruction page 1..4, or the frequency field 1..10
    bool operator==(const Seen&) const = default;
};

class ScreenReader {
  public:
    // Draws the chart screen's bottom-line messages and the success message
    // with the program's own glyph font, to know them again later.
    ScreenReader();

    Seen read(const Display& display) const;

  private:
    struct Pixel {
        int x, y, colour;
    };
    // The lit pixels of a text drawn on black: the text is shown where all of
    // them have its colour.
    using Signature = std::vector<Pixel>;

    static bool shows(const Display& display, const Signature& signature);
    Seen readGraphics(const Display& display) const;

    Signature stopPrompt_;
    Signature spacePrompt_;
    Signature hintLine_;
    Signature success_;
};

// The CP437 text of the text screen at (row, column), columns and rows from 1.
std::string textAt(const Display& display, int row, int column, int length);

// Whether the 8x8 cells from (row, column) of the graphics screen show the
// text, in the way the text services write it there.
bool graphicsTextAt(const Display& display, int row, int column, std::string_view text);

} // namespace zq::soak
