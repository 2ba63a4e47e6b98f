// A lesson in another language that comes while the title or an instruction
// page waits for any key (the page's language chosen then): that screen is
// drawn again in it at once, and the lesson goes on in it.
#include "screens/TitleAndInstructions.h"
#include "support/ScriptedMachine.h"

#include <gtest/gtest.h>

#include <string>

namespace zq::test {
namespace {

// The first line of a text as the text screen shows it, blanks at its ends left out.
std::string firstLine(std::string_view text) {
    std::string line(text.substr(0, text.find('\n')));
    line.erase(0, line.find_first_not_of(' '));
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

bool screenHolds(const Machine& machine, const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
        if (textRow(machine, row).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(LessonWish, TheWaitingPageIsDrawnAgainInTheLanguageThatComes) {
    struct Case {
        const char* screen;
        const char* script; // ends while the screen waits
        TextId shown;       // a text of that screen
    };
    const Case cases[] = {
        {"title", "idle:20", TextId::title_creditDesign},
        {"instruction page", "space idle:20", TextId::instructions_page1_aim},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ScriptedMachine m(c.script);
        LessonSettings lesson{Language::ca};
        int asked = 0;
        // The page's wish turns to Spanish a few polls into the wait.
        const LessonWish wish = [&asked]() -> std::optional<LessonSettings> {
            return LessonSettings{++asked > 5 ? Language::es : Language::ca};
        };
        EXPECT_THROW(showTitleAndInstructions(m.machine, lesson, wish), ScriptEnded);
        EXPECT_EQ(lesson.language, Language::es);
        const Catalogue& spanish = Catalogue::of(Language::es);
        EXPECT_TRUE(screenHolds(m.machine, firstLine(spanish.text(c.shown))));
        EXPECT_FALSE(screenHolds(m.machine, firstLine(Catalogue::of(Language::ca).text(c.shown))));
        const ScreenNotes notes = m.machine.screenNotes();
        EXPECT_EQ(notes.keyLegend, spanish.words(TextId::keys_anyKey));
        EXPECT_NE(notes.description.find(firstLine(spanish.spoken(c.shown)).substr(0, 12)),
                  std::string::npos)
            << notes.description;
    }
}

TEST(LessonWish, NoneOrTheSameLanguageLeavesTheScreensAsTheyAre) {
    for (const bool withWish : {false, true}) {
        ScriptedMachine withOne("space idle:20");
        ScriptedMachine without("space idle:20");
        LessonSettings lesson{Language::ca};
        const LessonWish same = [] { return std::optional<LessonSettings>(LessonSettings{}); };
        EXPECT_THROW(
            showTitleAndInstructions(withOne.machine, lesson, withWish ? same : LessonWish{}),
            ScriptEnded);
        EXPECT_THROW(showTitleAndInstructions(without.machine, LessonSettings{}), ScriptEnded);
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(textRow(withOne.machine, row), textRow(without.machine, row)) << row;
        }
        EXPECT_EQ(withOne.machine.screenNotes(), without.machine.screenNotes());
    }
}

} // namespace
} // namespace zq::test
