#include "platform/Machine.h"

#include "platform/Cp437.h"
#include "platform/InternalError.h"
#include "platform/TextFont.h"
#include "platform/TextScreenWords.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zq {
namespace {

// What an empty poll stands for on a virtual clock: a frame, at about 60 a
// second. On the real clock it sleeps until the next key instead.
constexpr auto emptyPollTime = std::chrono::microseconds(16667);

int clampColour(int colour) {
    return colour & 15;
}

std::string place(int row, int column) {
    return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

} // namespace

Machine::Machine(FrontEnd& frontEnd, std::optional<std::uint64_t> seed)
    : frontEnd_(frontEnd), seed_(seed) {
    setTextMode();
}

// --- text screen ----------------------------------------------------------------

void Machine::setTextMode() {
    forgetScreenNotes();
    display_.mode = DisplayMode::Text;
    display_.text.fill(TextCell{' ', static_cast<std::uint8_t>(foreground_),
                                static_cast<std::uint8_t>(background_)});
    display_.cursor.row = 1;
    display_.cursor.column = 1;
    touchText();
}

void Machine::setTextColours(std::optional<int> foreground, std::optional<int> background,
                             std::optional<int> border) {
    if (foreground) {
        foreground_ = clampColour(*foreground);
    }
    if (background) {
        background_ = clampColour(*background);
    }
    if (border) {
        display_.border = clampColour(*border);
        touchText();
    }
}

void Machine::clearScreen() {
    if (display_.mode == DisplayMode::Text) {
        display_.text.fill(TextCell{' ', static_cast<std::uint8_t>(foreground_),
                                    static_cast<std::uint8_t>(background_)});
        forgetTable();
    } else {
        display_.graphics.clear();
        parts_.clear();
    }
    display_.cursor.row = 1;
    display_.cursor.column = 1;
    touchText();
}

int Machine::gridColumns() const {
    return display_.mode == DisplayMode::Graphics1 ? 40 : 80;
}

std::string Machine::gridName() const {
    switch (display_.mode) {
    case DisplayMode::Graphics1:
        return "the 40x25 grid of graphics mode 1";
    case DisplayMode::Graphics2:
        return "the 80x25 grid of graphics mode 2";
    case DisplayMode::Text:
        break;
    }
    return "the 80x25 text screen";
}

bool Machine::hasRoomFor(std::size_t cells) const {
    // A row is laid out to its last column and no further: a text that would
    // go on into the next row has outgrown its place (a translation too long
    // for its field, say), and the wrap would spoil the rows below it.
    return cells == 0 || static_cast<std::size_t>(display_.cursor.column) + cells - 1 <=
                             static_cast<std::size_t>(gridColumns());
}

void Machine::failNoRoom(const std::string& what) const {
    throw InternalError(what + " written at " + place(display_.cursor.row, display_.cursor.column) +
                        " runs past column " + std::to_string(gridColumns()) + " of " + gridName());
}

void Machine::locate(std::optional<int> row, std::optional<int> column,
                     std::optional<bool> cursorVisible) {
    if ((row && (*row < 1 || *row > TextScreen::rows)) ||
        (column && (*column < 1 || *column > gridColumns()))) {
        throw InternalError(
            "cursor placed at " +
            place(row.value_or(display_.cursor.row), column.value_or(display_.cursor.column)) +
            ", outside " + gridName());
    }
    if (row) {
        display_.cursor.row = *row;
    }
    if (column) {
        display_.cursor.column = *column;
    }
    if (cursorVisible) {
        display_.cursor.visible = *cursorVisible;
    }
    touchText();
}

void Machine::advanceRow() {
    display_.cursor.column = 1;
    if (display_.cursor.row < TextScreen::rows) {
        ++display_.cursor.row;
        return;
    }
    // Like the PC: a line end on the last row scrolls the screen. The program
    // never does it; its prompts on row 25 are written without a line end.
    if (display_.mode == DisplayMode::Text) {
        display_.text.scrollUp(TextCell{' ', static_cast<std::uint8_t>(foreground_),
                                        static_cast<std::uint8_t>(background_)});
    }
}

void Machine::writeCharacter(std::uint8_t code) {
    if (!hasRoomFor(1)) {
        failNoRoom("a character");
    }
    const int row = display_.cursor.row;
    const int column = display_.cursor.column;
    if (display_.mode == DisplayMode::Text) {
        display_.text.setCell(row, column,
                              TextCell{code, static_cast<std::uint8_t>(foreground_),
                                       static_cast<std::uint8_t>(background_)});
    } else {
        // In graphics modes a character, a blank included, replaces its whole
        // 8x8 cell: the glyph in the brightest colour on colour 0.
        GraphicsScreen& g = display_.graphics;
        const int lit = display_.mode == DisplayMode::Graphics1 ? 3 : 1;
        const TextGlyph& glyph = textGlyph(code);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool on = (glyph[static_cast<std::size_t>(y)] & (0x80u >> x)) != 0;
                g.setRawPixel((column - 1) * 8 + x, (row - 1) * 8 + y, on ? lit : 0);
            }
        }
    }
    ++display_.cursor.column;
    touchText();
}

void Machine::writeText(std::string_view cp437, bool endLine) {
    if (!hasRoomFor(cp437.size())) {
        failNoRoom("the text \"" + cp437ToUtf8(cp437) + "\"");
    }
    for (const char c : cp437) {
        writeCharacter(static_cast<std::uint8_t>(c));
    }
    if (endLine) {
        advanceRow();
        touchText();
    }
}

void Machine::writeBlanks(int count) {
    if (!hasRoomFor(static_cast<std::size_t>(std::max(count, 0)))) {
        failNoRoom(std::to_string(count) + " blanks");
    }
    for (int i = 0; i < count; ++i) {
        writeCharacter(' ');
    }
}

std::string Machine::readLine() {
    std::string line;
    for (;;) {
        const std::string key = readKey();
        if (key.size() != 1) {
            continue; // nothing pending, or an extended key, which a line never holds
        }
        const auto code = static_cast<std::uint8_t>(key[0]);
        if (code == 13) {
            return line;
        }
        if (code == 8) {
            if (!line.empty()) {
                line.pop_back();
                locate(std::nullopt, display_.cursor.column - 1);
                writeCharacter(' ');
                locate(std::nullopt, display_.cursor.column - 1);
            }
            continue;
        }
        // The echo stops at the end of the row so that the screen never scrolls.
        if (display_.cursor.column < gridColumns()) {
            line += key;
            writeCharacter(code);
        }
    }
}

// --- keyboard -------------------------------------------------------------------

std::string Machine::readKey() {
    frontEnd_.present(display_);
    publishScreenNotes();
    const bool paced = pacedPoll_;
    pacedPoll_ = false;
    const std::optional<KeyEvent> event = frontEnd_.takeKey();
    if (!event) {
        if (!paced) {
            frontEnd_.waitForInput(emptyPollTime);
        }
        return {};
    }
    if (event->kind == KeyEvent::Kind::Wake) {
        return {};
    }
    if (event->kind == KeyEvent::Kind::FunctionKey) {
        const int n = event->functionKey;
        if (n == 9 || n == 10) {
            const auto slot = static_cast<std::size_t>(n - 9);
            if (enabled_[slot] && handlers_[slot]) {
                // The handler takes the place of the interrupted step; it leaves
                // by an exception that unwinds whatever was in progress.
                handlers_[slot]();
            }
        }
        return {};
    }
    return event->text;
}

void Machine::onFunctionKey(int n, std::function<void()> handler) {
    if (n != 9 && n != 10) {
        throw std::invalid_argument("only F9 and F10 are function-key events");
    }
    handlers_[static_cast<std::size_t>(n - 9)] = std::move(handler);
}

void Machine::enableFunctionKey(int n) {
    if (n != 9 && n != 10) {
        throw std::invalid_argument("only F9 and F10 are function-key events");
    }
    enabled_[static_cast<std::size_t>(n - 9)] = true;
}

void Machine::pace(std::chrono::microseconds step, bool wakeOnInput) {
    const Clock::time_point now = frontEnd_.now();
    // Keep an even schedule; after a long stall start a new one instead of racing.
    if (!paceDeadline_ || now > *paceDeadline_ + 4 * step) {
        paceDeadline_ = now;
    }
    *paceDeadline_ += step;
    frontEnd_.present(display_);
    if (*paceDeadline_ > now) {
        frontEnd_.waitUntil(*paceDeadline_, wakeOnInput);
    }
    pacedPoll_ = true;
}

std::string Machine::readKeyWithin(int polls, std::chrono::microseconds step,
                                   const std::function<bool()>& stop) {
    if (polls <= 0) {
        return {};
    }
    pace(step, true);
    std::string key = readKey();
    if (frontEnd_.takesEveryPoll()) {
        for (int poll = 1; poll < polls && key.empty() && !(stop && stop()); ++poll) {
            pace(step, true);
            key = readKey();
        }
        return key;
    }
    // The first poll as the loop makes it, the rest as one wait of their
    // whole time, which an input event cuts short: a key ends the run at once,
    // an event that brings no key (an F9 nobody listens to) leaves the rest of
    // the wait to go.
    const Clock::time_point end = frontEnd_.now() + (polls - 1) * step;
    while (key.empty() && frontEnd_.now() < end && !(stop && stop())) {
        frontEnd_.present(display_);
        frontEnd_.waitUntil(end, true);
        pacedPoll_ = true;
        key = readKey();
    }
    return key;
}

// --- tone, random ------------------------------------------------------------------

void Machine::beep() {
    ++beeps_;
    frontEnd_.beep();
}

void Machine::seedRandomFromClock() {
    if (seed_) {
        random_.seed(*seed_);
        return;
    }
    random_.seed(wallClockTicks());
}

// --- graphics -------------------------------------------------------------------------

void Machine::setMode(int mode) {
    if (mode != 1 && mode != 2) {
        throw std::invalid_argument("graphics mode must be 1 or 2");
    }
    forgetScreenNotes();
    display_.mode = mode == 1 ? DisplayMode::Graphics1 : DisplayMode::Graphics2;
    display_.graphics.reset(mode);
    display_.cursor.row = 1;
    display_.cursor.column = 1;
    display_.border = 0;
    touchText();
}

void Machine::selectPalette() {
    // One palette only: black background, 1 cyan, 2 magenta, 3 white.
    display_.border = 0;
    touchText();
}

// --- the screen in words ------------------------------------------------------------

void Machine::expectKeys(std::vector<std::string> keys, std::string legend) {
    keys_ = std::move(keys);
    keyLegend_ = std::move(legend);
    ++keysGeneration_;
}

void Machine::forgetScreenNotes() {
    keys_.reset();
    keyLegend_.clear();
    ++keysGeneration_;
    parts_.clear();
    forgetTable();
}

void Machine::forgetTable() {
    if (table_) {
        table_.reset();
        ++tableGeneration_;
    }
}

void Machine::showTable(ScreenTable table) {
    table_ = std::move(table);
    ++tableGeneration_;
}

ScreenNotes Machine::screenNotes() const {
    ScreenNotes notes{keys_, keyLegend_, {}, {}};
    if (display_.mode == DisplayMode::Text) {
        const std::pair generations{display_.textGeneration, tableGeneration_};
        if (textWordsGeneration_ != generations) {
            textWords_ = table_ ? textScreenWords(display_.text, table_->firstScreenRow,
                                                  table_->lastScreenRow)
                                : textScreenWords(display_.text);
            if (spokenForm_) {
                textWords_ = spokenForm_(textWords_);
            }
            textWordsGeneration_ = generations;
        }
        notes.description = textWords_;
        notes.table = table_;
    } else {
        notes.description = spokenForm_ ? spokenForm_(parts_.joined()) : parts_.joined();
    }
    return notes;
}

void Machine::publishScreenNotes() {
    const NotesSources sources{keysGeneration_, parts_.generation(), display_.textGeneration,
                               tableGeneration_};
    if (publishedSources_ == sources) {
        return;
    }
    publishedSources_ = sources;
    ScreenNotes notes = screenNotes();
    if (published_ != notes) {
        frontEnd_.screenChanged(notes);
        if (notesListener_) {
            notesListener_(notes);
        }
        published_ = std::move(notes);
    }
}

} // namespace zq
