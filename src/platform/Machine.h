#pragma once
// The emulated PC as the program sees it: text screen and keyboard services,
// the graphics screen, the function-key events, the tone, the clock and the
// random generator. Every wait of the program goes through its key poll.

#include "platform/DescriptionParts.h"
#include "platform/Display.h"
#include "platform/FrontEnd.h"
#include "platform/Random.h"
#include "platform/ScreenNotes.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

class Machine {
  public:
    // With a seed, seedRandomFromClock uses it instead of the clock.
    explicit Machine(FrontEnd& frontEnd, std::optional<std::uint64_t> seed = std::nullopt);

    // --- text screen ----------------------------------------------------------
    void setTextMode();
    // An omitted argument keeps its value.
    void setTextColours(std::optional<int> foreground, std::optional<int> background = {},
                        std::optional<int> border = {});
    void clearScreen();
    // Any argument may be omitted. Rows and columns count from 1; in graphics mode
    // they address the 40x25 (mode 1) or 80x25 (mode 2) grid of 8x8 cells. A
    // place outside the screen or grid is an InternalError.
    void locate(std::optional<int> row, std::optional<int> column = {},
                std::optional<bool> cursorVisible = {});
    // Writes CP437 text at the cursor in the current colours and advances it;
    // endLine then moves the cursor to column 1 of the next row (a line end on
    // row 25 scrolls, as on the PC). A text that would not end on its row, in
    // its last column at the most, is an InternalError and nothing of it is
    // written.
    void writeText(std::string_view cp437, bool endLine = false);
    void writeBlanks(int count);
    int cursorColumn() const { return display_.cursor.column; }
    int cursorRow() const { return display_.cursor.row; }
    // A line typed by the pupil, echoed at the cursor, up to Enter; Backspace
    // erases. Extended keys are ignored, and the echo never goes past the end of
    // the row, so the screen never scrolls.
    std::string readLine();

    // --- keyboard -------------------------------------------------------------
    // One poll: "" when no key is pending, one character for an ordinary key, a
    // zero and the scan code for an extended key. F9 and F10 are never returned:
    // when armed, their handler runs here in place of the poll. An empty poll
    // lets the front end sleep until the next input event, unless the caller
    // paced this step with pace().
    std::string readKey();
    void onFunctionKey(int n, std::function<void()> handler);
    void enableFunctionKey(int n);
    // Sleeps until the next step of a loop that must run at a fixed rate on the
    // real clock (the sweep, the title's polls); costs nothing on a virtual clock.
    void pace(std::chrono::microseconds step, bool wakeOnInput = false);
    // Up to `polls` polls, each paced `step` after the last and cut short by a
    // key, as a loop of pace(step, true) and readKey() makes them: returns the
    // first key found, or "" when none was. A front end that need not take
    // every poll waits for all after the first as one wait of their whole time.
    // `stop`, asked after each poll that found no key, ends the wait early.
    std::string readKeyWithin(int polls, std::chrono::microseconds step,
                              const std::function<bool()>& stop = {});

    // --- tone, random, clock ----------------------------------------------------
    void beep();
    int beepCount() const { return beeps_; }
    void seedRandomFromClock();
    float randomUnit() { return random_.unit(); }

    // --- graphics ---------------------------------------------------------------
    // Enters graphics mode 1 or 2 with a cleared screen and the cursor at 1,1.
    void setMode(int mode);
    // Mode 1's black background with cyan, magenta and white: the only palette.
    void selectPalette();
    GraphicsScreen& graphics() { return display_.graphics; }
    const GraphicsScreen& graphics() const { return display_.graphics; }

    // --- the screen in words (ScreenNotes) --------------------------------------
    // The keys the wait about to begin acts on, as key-script tokens, and their
    // legend. Every wait declares them right before its first poll; entering a
    // mode forgets them, since nothing waits on a screen still being drawn.
    void expectKeys(std::vector<std::string> keys, std::string legend);
    // The parts of a graphics screen's description: whoever draws sets its
    // part, whoever wipes empties it. Entering a mode or clearing a graphics
    // screen empties them all. A text screen needs none: its own text
    // describes it.
    DescriptionParts& descriptionParts() { return parts_; }
    const DescriptionParts& descriptionParts() const { return parts_; }
    // How the description says what the screen shows, e.g. a word spaced out
    // for display said as the word; without it, as the screen shows it.
    void setSpokenForm(std::function<std::string(std::string_view)> spokenForm) {
        spokenForm_ = std::move(spokenForm);
    }
    // Part of the text screen as a table (ScreenNotes::table), until the screen
    // is cleared or a mode entered.
    void showTable(ScreenTable table);
    ScreenNotes screenNotes() const;
    // Hands the notes to the front end if they changed since it was last told.
    // Every poll does it; the program calls it where it leaves a screen that
    // no poll follows (the end).
    void publishScreenNotes();
    // Also told of every change the front end is told of: a listener of the
    // run's own, whatever front end shows it (the --describe lines).
    void setNotesListener(std::function<void(const ScreenNotes&)> listener) {
        notesListener_ = std::move(listener);
    }

    const Display& display() const { return display_; }
    FrontEnd& frontEnd() { return frontEnd_; }

  private:
    void writeCharacter(std::uint8_t code);
    void advanceRow();
    int gridColumns() const;
    std::string gridName() const;
    bool hasRoomFor(std::size_t cells) const;
    [[noreturn]] void failNoRoom(const std::string& what) const;
    void touchText() { ++display_.textGeneration; }
    void forgetScreenNotes();
    void forgetTable();

    FrontEnd& frontEnd_;
    Display display_;
    int foreground_ = 7;
    int background_ = 0;
    std::optional<std::uint64_t> seed_;
    Random random_;
    int beeps_ = 0;
    std::array<std::function<void()>, 2> handlers_{};
    std::array<bool, 2> enabled_{};
    std::optional<Clock::time_point> paceDeadline_;
    bool pacedPoll_ = false;
    std::optional<std::vector<std::string>> keys_;
    std::string keyLegend_;
    DescriptionParts parts_;
    // The words of the text screen as of a generation: a poll that finds the
    // screen unchanged does not read it again.
    mutable std::optional<std::pair<std::uint64_t, std::uint64_t>> textWordsGeneration_;
    mutable std::string textWords_;
    std::optional<ScreenTable> table_;
    std::uint64_t tableGeneration_ = 0;
    std::function<std::string(std::string_view)> spokenForm_;
    std::optional<ScreenNotes> published_;
    std::function<void(const ScreenNotes&)> notesListener_;
    // What the notes are made of, as of the last publication: a poll that
    // finds all of it unchanged has nothing to tell.
    std::uint64_t keysGeneration_ = 0;
    struct NotesSources {
        std::uint64_t keys = 0, parts = 0, text = 0, table = 0;
        bool operator==(const NotesSources&) const = default;
    };
    std::optional<NotesSources> publishedSources_;
};

} // namespace zq
