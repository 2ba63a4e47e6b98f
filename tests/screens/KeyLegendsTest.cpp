// The legends of the text screens' keys (the window's title, the page) and
// the keys themselves in each language: the options screen's yes and no keys
// follow it.
#include "model/DistributionStats.h"
#include "model/PreparedExamples.h"
#include "screens/DistributionSource.h"
#include "screens/TargetOptions.h"
#include "screens/TitleAndInstructions.h"
#include "support/ScriptedMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zq::test {
namespace {

using Run = std::function<void(Machine&, const LessonSettings&)>;

// One moment at which a screen waits for a key: run it in the given language until the script is
// used up, then compare the keys and the legend it has announced. The screen's name serves only to
// label failures.
struct Waiting {
    const char* screen;
    Language language;
    const char* script; // the keys before the wait
    Run run;
    // Compared in order as well as in content.
    std::vector<std::string> keys;
    const char* legend;
};

// These three wrappers give the screens one common signature, so a single loop can run them all.
// Results are dropped, since each run ends in ScriptEnded before the screen returns.
const Run title = [](Machine& machine, const LessonSettings& lesson) {
    showTitleAndInstructions(machine, lesson);
};
const Run source = [](Machine& machine, const LessonSettings& lesson) {
    chooseDistributionSource(machine, lesson);
};
// This screen needs statistics as well; example 12 serves for them in every run.
const Run options = [](Machine& machine, const LessonSettings& lesson) {
    chooseTargetOptions(machine, lesson, computeStats(loadExample(12)));
};

TEST(KeyLegends, FollowTheLanguageAndSoDoTheYesAndNoKeys) {
    const std::vector<std::string> oneToFour = {"1", "2", "3", "4"};
    // Later questions are reached through the screen before them: 1 and 3 at the source menu open
    // the frequency entry and the example list, and 1 or 2 at the options leads on to the yes or
    // no question. The frequency entry announces the point and the minus sign, but the example
    // list does not.
    const std::vector<Waiting> cases = {
        {"title", Language::ca, "", title, {"any"}, "Qualsevol tecla: continua"},
        {"title", Language::es, "", title, {"any"}, "Cualquier tecla: continúa"},
        {"instruction page", Language::en, "space", title, {"any"}, "Any key: go on"},
        {"source menu", Language::ca, "", source, oneToFour,
         "1: entra els valors, 2: a l'atzar, 3: tria un exemple, 4: un exemple a l'atzar"},
        {"source menu", Language::en, "", source, oneToFour,
         "1: type the values, 2: at random, 3: choose an example, 4: an example at random"},
        {"frequency entry",
         Language::es,
         "1",
         source,
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "-", "backspace", "enter"},
         "Cifras e Intro: la frecuencia, del 0 al 14"},
        {"example list",
         Language::en,
         "3",
         source,
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "backspace", "enter"},
         "Digits and Enter: the number of the example, 1 to 14"},
        {"options", Language::ca, "", options, {"1", "2"}, "1: MITJANA, 2: MEDIANA"},
        {"options", Language::es, "", options, {"1", "2"}, "1: MEDIA, 2: MEDIANA"},
        {"options", Language::en, "", options, {"1", "2"}, "1: MEAN, 2: MEDIAN"},
        {"show the other", Language::ca, "1", options, {"S", "N"}, "S: sí, N: no"},
        {"show the other", Language::es, "2", options, {"S", "N"}, "S: sí, N: no"},
        {"show the other", Language::en, "1", options, {"Y", "N"}, "Y: yes, N: no"},
    };
    for (const Waiting& c : cases) {
        // All cases share one loop, so the trace is what tells which screen and language a failure
        // belongs to.
        SCOPED_TRACE(std::string(c.screen) + " in " + std::string(languageCode(c.language)));
        ScriptedMachine m(c.script);
        // The throw is expected: it shows that the screen was still waiting when the keys ran out.
        // The notes read next belong to that wait.
        EXPECT_THROW(c.run(m.machine, LessonSettings{c.language}), ScriptEnded);
        const ScreenNotes notes = m.machine.screenNotes();
        EXPECT_EQ(notes.keys, c.keys);
        EXPECT_EQ(notes.keyLegend, c.legend);
    }
}

// In each script the 1 picks the first option, and the keys after it answer whether the other one
// is shown too. A letter from another language is passed over: in Spanish "Y N" means no, because
// Y is skipped and N answers; in English "S s Y" means yes, because only the Y counts.
TEST(KeyLegends, EachLanguageAnswersWithItsOwnLettersInEitherCase) {
    struct Answer {
        Language language;
        const char* keys;
        bool shown;
    };
    const Answer answers[] = {
        {Language::ca, "1 S", true},  {Language::ca, "1 n", false},
        {Language::es, "1 s", true},  {Language::es, "1 Y N", false},
        {Language::en, "1 y", true},  {Language::en, "1 S s Y", true},
        {Language::en, "1 N", false},
    };
    // A translator's keys: one capital letter each, and two different ones.
    for (const Language language : allLanguages) {
        const Catalogue& texts = Catalogue::of(language);
        const std::string_view yes = texts.text(TextId::options_yesKey);
        const std::string_view no = texts.text(TextId::options_noKey);
        // The size has to be asserted first, since the range check below reads character 0, which
        // an empty text does not have.
        ASSERT_EQ(yes.size(), 1u);
        ASSERT_EQ(no.size(), 1u);
        EXPECT_TRUE(yes[0] >= 'A' && yes[0] <= 'Z' && no[0] >= 'A' && no[0] <= 'Z');
        // With the same letter for both, one key would mean yes and no at once.
        EXPECT_NE(yes, no) << languageCode(language);
    }
    for (const Answer& a : answers) {
        ScriptedMachine m(a.keys);
        // Unlike the waits above, this call has to return, so each script must hold an answer that
        // its language accepts.
        const TargetChoice choice = chooseTargetOptions(m.machine, LessonSettings{a.language},
                                                        computeStats(loadExample(12)));
        // Only the decision to show the other value is compared; which display was chosen for it
        // does not matter here.
        EXPECT_EQ(otherShown(choice.otherDisplay), a.shown)
            << languageCode(a.language) << ": " << a.keys;
    }
}

} // namespace
} // namespace zq::test
