#include "soak/ScreenReader.h"

#include "chart/GlyphFont.h"
#include "chart/GraphicText.h"
#include "platform/Machine.h"
#include "platform/TextFont.h"

#include <array>

namespace zq::soak {
namespace {

// A front end that shows nothing and never has a key: enough to build the
// glyph font and draw the reference texts.
class Blind : public FrontEnd {
  public:
    void present(const Display&) override {}
    std::optional<KeyEvent> takeKey() override { return std::nullopt; }
    void waitUntil(Clock::time_point, bool) override {}
    Clock::time_point now() override { return {}; }
    void beep() override {}
};

bool textIs(const Display& display, int row, int column, std::string_view text) {
    return textAt(display, row, column, static_cast<int>(text.size())) == text;
}

int pixel(const Display& display, int x, int y) {
    return display.graphics.pixel(x, y);
}

} // namespace

std::string_view screenName(Screen screen) {
    constexpr std::array<std::string_view, screenCount> names = {
        "title",          "instruction page", "source menu",         "frequency entry",
        "example list",   "target question",  "show-other question", "sweep",
        "balance",        "median hatching",  "median vessels",      "adjust",
        "accepted pause", "result menu",      "closing menu",        "unknown"};
    return names.at(static_cast<std::size_t>(screen));
}

std::string textAt(const Display& display, int row, int column, int length) {
    std::string s;
    for (int c = column; c < column + length && c <= TextScreen::columns; ++c) {
        s += static_cast<char>(display.text.cell(row, c).code);
    }
    return s;
}

bool graphicsTextAt(const Display& display, int row, int column, std::string_view text) {
    const int lit = display.mode == DisplayMode::Graphics1 ? 3 : 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const TextGlyph& glyph = textGlyph(static_cast<std::uint8_t>(text[i]));
        const int left = (column - 1 + static_cast<int>(i)) * 8;
        const int top = (row - 1) * 8;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool on = (glyph[static_cast<std::size_t>(y)] & (0x80u >> x)) != 0;
                if ((pixel(display, left + x, top + y) == lit) != on) {
                    return false;
                }
            }
        }
    }
    return true;
}

ScreenReader::ScreenReader() {
    Blind blind;
    Machine machine(blind, 1);
    const GlyphFont font = buildGlyphFont(machine);
    const auto signatureOf = [&](std::string_view text, float x, float y, int colour) {
        machine.setMode(1);
        drawGraphicText(machine, font, text, x, y, colour);
        Signature signature;
        const GraphicsScreen& g = machine.graphics();
        for (int py = 0; py < GraphicsScreen::height; ++py) {
            for (int px = 0; px < g.width(); ++px) {
                if (g.pixel(px, py) != 0) {
                    signature.push_back({px, py, g.pixel(px, py)});
                }
            }
        }
        return signature;
    };
    stopPrompt_ = signatureOf("per parar premeu l'espaiador", 104, 191, 3);
    spacePrompt_ = signatureOf("Premeu l'espaiador", 120, 191, 3);
    hintLine_ = signatureOf("F9,F10 = Acabar", 20, 191, 2);
    success_ = signatureOf("Aproximaci\xa2 correcta!", 104, 16, 2);
}

bool ScreenReader::shows(const Display& display, const Signature& signature) {
    for (const Pixel& p : signature) {
        if (pixel(display, p.x, p.y) != p.colour) {
            return false;
        }
    }
    return !signature.empty();
}

Seen ScreenReader::read(const Display& display) const {
    if (display.mode == DisplayMode::Graphics1) {
        return readGraphics(display);
    }
    if (display.mode != DisplayMode::Text) {
        return {};
    }
    if (textIs(display, 10, 24, "Z E L T O R A Q U I M B A V E S T")) {
        return {Screen::Title};
    }
    if (textIs(display, 25, 30, " PREMEU L'ESPAIADOR ")) {
        constexpr std::array<std::string_view, 4> openings = {"L'objectiu", "La  determinaci",
                                                              "Una  il.lustraci", "Dues tecles"};
        for (std::size_t page = 0; page < openings.size(); ++page) {
            if (textIs(display, 7, 15, openings[page])) {
                return {Screen::InstructionPage, static_cast<int>(page) + 1};
            }
        }
        return {};
    }
    if (textIs(display, 22, 10, "Opci\xa2 que es tria (1,2,3,4)? ")) {
        return {Screen::SourceMenu};
    }
    if (textIs(display, 7, 7, "Indiqueu les ")) {
        // The field under the cursor: cell i holds columns 6i+7..6i+10.
        const Cursor& cursor = display.cursor;
        const int field = (cursor.column - 7) / 6;
        if (cursor.row != 18 || field < 1 || field > 10) {
            return {};
        }
        return {Screen::FrequencyEntry, field};
    }
    if (textIs(display, 5, 31, "NUMERACIO DELS EXEMPLES")) {
        return {Screen::ExampleList};
    }
    if (textIs(display, 8, 20, "O P C I O N S")) {
        if (textIs(display, 11, 25, "1. Aproximar la MITJANA.")) {
            return {textIs(display, 19, 20, "Voleu") ? Screen::ShowOtherQuestion
                                                     : Screen::TargetQuestion};
        }
        if (textIs(display, 11, 25, "1. Fer un altre cas")) {
            return {Screen::ClosingMenu};
        }
    }
    return {};
}

Seen ScreenReader::readGraphics(const Display& display) const {
    if (shows(display, hintLine_)) {
        return {Screen::Adjust};
    }
    if (shows(display, stopPrompt_)) {
        return {Screen::Sweep};
    }
    if (shows(display, spacePrompt_)) {
        const auto all = [&](std::initializer_list<std::array<int, 2>> points, int colour) {
            for (const auto& [x, y] : points) {
                if (pixel(display, x, y) != colour) {
                    return false;
                }
            }
            return true;
        };
        // The walls of the two vessels.
        if (all({{52, 20}, {52, 135}, {148, 135}, {148, 20}, {172, 20}, {268, 135}}, 3)) {
            return {Screen::Vessels};
        }
        // The corners of the balance's frame.
        if (all({{0, 0}, {88, 0}, {0, 56}, {88, 56}}, 1)) {
            return {Screen::Balance};
        }
        if (shows(display, success_)) {
            return {Screen::AcceptedPause};
        }
        // The top row of the axis strip turned black around the hatched bars.
        if (all({{42, 144}, {160, 144}, {280, 144}}, 0)) {
            return {Screen::Hatching};
        }
        return {};
    }
    if (graphicsTextAt(display, 12, 1, "Opcio escollida (1,2,3,4)?") &&
        graphicsTextAt(display, 3, 1, "O P C I O N S")) {
        return {Screen::ResultMenu};
    }
    return {};
}

} // namespace zq::soak
