// What the window and the page draw of the display, and when: everything at
// first and after a change of border, only the changed areas otherwise, the
// cursor at every edge of its blink, shown at once after it moved.

#include "platform/ShownDisplay.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace zq {
namespace {

using std::chrono::milliseconds;

bool holds(const std::vector<FrameArea>& areas, const FrameArea& part) {
    for (const FrameArea& a : areas) {
        if (part.x >= a.x && part.y >= a.y && part.x + part.width <= a.x + a.width &&
            part.y + part.height <= a.y + a.height) {
            return true;
        }
    }
    return false;
}

FrameArea cellArea(int row, int column) {
    return {(column - 1) * 8, (row - 1) * 8, 8, 8};
}

class ShownDisplayTest : public testing::Test {
  protected:
    ShownDisplayTest() {
        display.text.fill(TextCell{' ', 7, 1});
        display.border = 1;
        display.cursor = Cursor{12, 40, true};
    }
    // As the machine does after every change of the text screen.
    void touch() { ++display.textGeneration; }

    Display display;
    ShownDisplay shown;
    const Clock::time_point t0 = Clock::now();
};

TEST_F(ShownDisplayTest, NothingIsDueBeforeADisplayIsTakenIn) {
    shown.redrawAll();
    EXPECT_FALSE(shown.update(t0).has_value());
}

TEST_F(ShownDisplayTest, FirstTheWholeFrameThenOnlyWhatChanged) {
    shown.take(display, t0);
    const std::optional<FrameUpdate> first = shown.update(t0);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->whole);
    EXPECT_TRUE(first->cursorOn);
    EXPECT_FALSE(shown.update(t0).has_value()) << "drawn: nothing left to draw";

    display.text.setCell(3, 5, TextCell{'A', 14, 1});
    touch();
    shown.take(display, t0);
    const std::optional<FrameUpdate> cell = shown.update(t0);
    ASSERT_TRUE(cell.has_value());
    EXPECT_FALSE(cell->whole);
    EXPECT_TRUE(holds(cell->areas, cellArea(3, 5)));
    EXPECT_FALSE(holds(cell->areas, cursorArea(*shown.image().cursor)))
        << "the cursor neither moved nor blinked";

    // A change that changes nothing seen, and the same display taken in again.
    touch();
    shown.take(display, t0);
    shown.take(display, t0);
    EXPECT_FALSE(shown.update(t0).has_value());
}

TEST_F(ShownDisplayTest, ABorderOrALostOutputIsDrawnWhole) {
    shown.take(display, t0);
    shown.update(t0);
    display.border = 4;
    touch();
    shown.take(display, t0);
    const std::optional<FrameUpdate> border = shown.update(t0);
    ASSERT_TRUE(border.has_value());
    EXPECT_TRUE(border->whole);
    EXPECT_EQ(shown.image().borderRgb, borderRgb(display));

    shown.redrawAll();
    const std::optional<FrameUpdate> lost = shown.update(t0);
    ASSERT_TRUE(lost.has_value());
    EXPECT_TRUE(lost->whole);
}

TEST_F(ShownDisplayTest, TheCursorIsDrawnAtEveryEdgeOfItsBlink) {
    shown.take(display, t0);
    shown.update(t0);
    const FrameArea underline = cursorArea(*shown.image().cursor);
    struct Step {
        int at;
        bool due;
        bool cursorOn;
    };
    const Step steps[] = {
        {100, false, true}, {250, true, false}, {400, false, false},
        {500, true, true},  {760, true, false},
    };
    for (const Step& s : steps) {
        const std::optional<FrameUpdate> blink = shown.update(t0 + milliseconds(s.at));
        ASSERT_EQ(blink.has_value(), s.due) << "at " << s.at << " ms";
        if (blink) {
            EXPECT_FALSE(blink->whole);
            EXPECT_EQ(blink->cursorOn, s.cursorOn) << "at " << s.at << " ms";
            EXPECT_EQ(blink->areas, std::vector<FrameArea>{underline}) << "at " << s.at << " ms";
        }
        EXPECT_EQ(shown.cursorOn(t0 + milliseconds(s.at)), s.cursorOn) << "at " << s.at << " ms";
    }
}

TEST_F(ShownDisplayTest, ACursorThatMovedShowsAtOnceInBothItsPlaces) {
    shown.take(display, t0);
    shown.update(t0);
    const FrameArea before = cursorArea(*shown.image().cursor);
    const Clock::time_point hidden = t0 + milliseconds(300);
    ASSERT_FALSE(shown.cursorOn(hidden));

    // Typing elsewhere keeps the blink where it was.
    display.text.setCell(1, 1, TextCell{'x', 7, 1});
    touch();
    shown.take(display, hidden);
    EXPECT_FALSE(shown.cursorOn(hidden));

    display.cursor.column = 41;
    touch();
    shown.take(display, hidden);
    const std::optional<FrameUpdate> moved = shown.update(hidden);
    ASSERT_TRUE(moved.has_value());
    EXPECT_TRUE(moved->cursorOn);
    EXPECT_TRUE(holds(moved->areas, before));
    EXPECT_TRUE(holds(moved->areas, cursorArea(*shown.image().cursor)));
    EXPECT_EQ(shown.nextBlink(hidden), hidden + cursorBlinkHalfPeriod);
}

TEST_F(ShownDisplayTest, AnotherDisplayIsTakenInWhateverItsGeneration) {
    shown.take(display, t0);
    shown.update(t0);
    Display other = display;
    other.text.setCell(25, 80, TextCell{'Z', 15, 4});
    ASSERT_EQ(other.generation(), display.generation());
    shown.take(other, t0);
    const std::optional<FrameUpdate> due = shown.update(t0);
    ASSERT_TRUE(due.has_value());
    EXPECT_TRUE(holds(due->areas, cellArea(25, 80)));
}

TEST_F(ShownDisplayTest, AWaitWakesForTheBlinkOnlyWhileACursorShows) {
    const Clock::time_point deadline = t0 + milliseconds(1000);
    shown.take(display, t0);
    EXPECT_EQ(shown.wakeTime(deadline, t0 + milliseconds(100)), t0 + milliseconds(250));
    EXPECT_EQ(shown.wakeTime(t0 + milliseconds(200), t0 + milliseconds(100)),
              t0 + milliseconds(200));
    display.cursor.visible = false;
    touch();
    shown.take(display, t0);
    EXPECT_EQ(shown.wakeTime(deadline, t0 + milliseconds(100)), deadline);
}

TEST_F(ShownDisplayTest, ACursorTheOutputBlinksIsNeverDrawnNorWokenFor) {
    ShownDisplay page(CursorBlink::ByOutput);
    page.take(display, t0);
    const std::optional<FrameUpdate> first = page.update(t0);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(first->cursorOn);
    const Clock::time_point deadline = t0 + milliseconds(1000);
    for (const int at : {100, 250, 500, 760}) {
        const Clock::time_point t = t0 + milliseconds(at);
        EXPECT_FALSE(page.update(t).has_value()) << "at " << at << " ms";
        EXPECT_FALSE(page.cursorOn(t)) << "at " << at << " ms";
        EXPECT_EQ(page.wakeTime(deadline, t), deadline) << "at " << at << " ms";
    }
    // A cursor that moves is still due in both its places, and its blink
    // starts again where it lands.
    const FrameArea before = cursorArea(*page.image().cursor);
    const Clock::time_point moved = t0 + milliseconds(900);
    display.cursor.row = 13;
    touch();
    page.take(display, moved);
    const std::optional<FrameUpdate> due = page.update(moved);
    ASSERT_TRUE(due.has_value());
    EXPECT_FALSE(due->cursorOn);
    EXPECT_TRUE(holds(due->areas, before));
    EXPECT_TRUE(holds(due->areas, cursorArea(*page.image().cursor)));
    EXPECT_EQ(page.blinkOrigin(), moved);
}

TEST_F(ShownDisplayTest, AWaitWakesWhenTheBellsFlashBeginsAndEnds) {
    display.cursor.visible = false;
    shown.take(display, t0);
    const Clock::time_point deadline = t0 + milliseconds(1000);
    EXPECT_EQ(shown.wakeTime(deadline, t0), deadline);
    // Two beeps: a flash at once, the next after the spacing.
    shown.ringBell(t0);
    shown.ringBell(t0 + milliseconds(50));
    EXPECT_TRUE(shown.bellLit(t0 + milliseconds(100)));
    EXPECT_EQ(shown.wakeTime(deadline, t0 + milliseconds(100)), t0 + bellFlashLength);
    EXPECT_FALSE(shown.bellLit(t0 + milliseconds(200)));
    EXPECT_EQ(shown.wakeTime(deadline, t0 + milliseconds(200)), t0 + bellFlashSpacing);
    EXPECT_EQ(shown.wakeTime(deadline, t0 + bellFlashSpacing),
              t0 + bellFlashSpacing + bellFlashLength);
    EXPECT_EQ(shown.wakeTime(deadline, t0 + milliseconds(600)), deadline);
}

// The wait's loop, with the front end's steps noted.
struct NotedWait {
    int refreshes = 0;
    std::vector<Clock::duration> sleeps;
    bool keyWaiting = false;

    void run(const ShownDisplay& shown, Clock::time_point deadline, bool wakeOnInput) {
        waitShowing(
            shown, deadline, wakeOnInput, [this] { ++refreshes; }, [this] { return keyWaiting; },
            [this](Clock::duration left) {
                sleeps.push_back(left);
                std::this_thread::sleep_for(left);
                return true;
            });
    }
};

TEST_F(ShownDisplayTest, AWaitSleepsTillItsDeadlineWakingForEachBlink) {
    shown.take(display, Clock::now());
    NotedWait wait;
    const Clock::time_point deadline = Clock::now() + milliseconds(600);
    wait.run(shown, deadline, false);
    EXPECT_GE(Clock::now(), deadline);
    ASSERT_GE(wait.sleeps.size(), 3u) << "two blinks before the deadline";
    for (const Clock::duration left : wait.sleeps) {
        EXPECT_LE(left, cursorBlinkHalfPeriod);
    }
    EXPECT_EQ(wait.refreshes, static_cast<int>(wait.sleeps.size()) + 1)
        << "it draws before every sleep and once it is over";
}

TEST_F(ShownDisplayTest, AWaitEndsAtOnceForAKeyOnlyWhenAKeyMayEndIt) {
    display.cursor.visible = false;
    shown.take(display, Clock::now());
    NotedWait early;
    early.keyWaiting = true;
    early.run(shown, Clock::now() + milliseconds(5000), true);
    EXPECT_EQ(early.refreshes, 1);
    EXPECT_TRUE(early.sleeps.empty());

    NotedWait paced;
    paced.keyWaiting = true;
    const Clock::time_point deadline = Clock::now() + milliseconds(50);
    paced.run(shown, deadline, false);
    EXPECT_GE(Clock::now(), deadline);
    ASSERT_FALSE(paced.sleeps.empty());
    EXPECT_LE(paced.sleeps.front(), milliseconds(50)) << "no cursor: one sleep to the deadline";
}

} // namespace
} // namespace zq
