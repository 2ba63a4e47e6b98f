// The one entry every front end runs the program through: the seed it is
// given, the records it hands to a watcher, its end after quitProgram, and a
// front end's own exception passing through.

#include "app/Program.h"
#include "platform/headless/HeadlessFrontEnd.h"
#include "platform/headless/KeyScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zq {
namespace {

// Past the title and the four instruction pages, a random case, then F10 on the
// options screen.
constexpr const char* randomCaseThenQuit = "space space space space space 2 f10";

class RecordedEvents : public NoPupilEvents {
  public:
    void caseChosen(std::string_view source, std::optional<int>,
                    const FrequencyTable& table) override {
        sources.emplace_back(source);
        tables.push_back(table);
    }
    void programQuit() override { ++quits; }

    std::vector<std::string> sources;
    std::vector<FrequencyTable> tables;
    int quits = 0;
};

// The headless front end that also looks, as the program ends, at the records
// the watcher was given.
class WatchingFrontEnd : public HeadlessFrontEnd {
  public:
    explicit WatchingFrontEnd(std::string_view script)
        : HeadlessFrontEnd(parseKeyScript(script, "test script")) {}

    void presentLast(const Display& display) override {
        ++lastPictures;
        lastIsTheWatchedDisplay =
            watchedMachine != nullptr && &display == &watchedMachine->display();
        caseInWatchedState = watchedState != nullptr && watchedState->stats.has_value();
    }

    const Machine* watchedMachine = nullptr;
    const ProgramState* watchedState = nullptr;
    int watchCalls = 0;
    bool stateEmptyWhenWatched = false;
    int lastPictures = 0;
    bool lastIsTheWatchedDisplay = false;
    bool caseInWatchedState = false;
};

FrequencyTable randomCase(std::uint64_t seed) {
    WatchingFrontEnd frontEnd(randomCaseThenQuit);
    RecordedEvents events;
    RunOptions options;
    options.seed = seed;
    runProgram(frontEnd, events, options);
    EXPECT_EQ(events.tables.size(), 1u);
    return events.tables.empty() ? FrequencyTable{} : events.tables.front();
}

TEST(RunProgram, TheSeedDecidesTheRandomCases) {
    const FrequencyTable first = randomCase(11);
    EXPECT_EQ(randomCase(11).frequency, first.frequency);
    bool anotherSeedDiffers = false;
    for (std::uint64_t seed = 12; seed < 16; ++seed) {
        anotherSeedDiffers = anotherSeedDiffers || randomCase(seed).frequency != first.frequency;
    }
    EXPECT_TRUE(anotherSeedDiffers);
}

TEST(RunProgram, EndsAfterQuitShowingTheLastPictureOfTheWatchedRecords) {
    WatchingFrontEnd frontEnd(randomCaseThenQuit);
    RecordedEvents events;
    RunOptions options;
    options.seed = 3;
    options.watchState = [&frontEnd](const Machine& machine, const ProgramState& state) {
        ++frontEnd.watchCalls;
        frontEnd.watchedMachine = &machine;
        frontEnd.watchedState = &state;
        frontEnd.stateEmptyWhenWatched = !state.stats && !state.choice && !state.passNumber;
    };
    runProgram(frontEnd, events, options);

    EXPECT_EQ(frontEnd.watchCalls, 1);
    EXPECT_TRUE(frontEnd.stateEmptyWhenWatched) << "watched before start-up";
    EXPECT_EQ(events.sources, std::vector<std::string>{"random"});
    EXPECT_EQ(events.quits, 1);
    EXPECT_EQ(frontEnd.lastPictures, 1);
    EXPECT_TRUE(frontEnd.lastIsTheWatchedDisplay);
    EXPECT_TRUE(frontEnd.caseInWatchedState) << "the watcher sees the run's own records";
    EXPECT_TRUE(frontEnd.scriptFinished());
}

TEST(RunProgram, AFrontEndsOwnExceptionPassesThrough) {
    WatchingFrontEnd frontEnd("space space space space space 2");
    RecordedEvents events;
    EXPECT_THROW(runProgram(frontEnd, events), ScriptEnded);
    EXPECT_EQ(events.quits, 0);
    EXPECT_EQ(frontEnd.lastPictures, 0);
}

} // namespace
} // namespace zq
