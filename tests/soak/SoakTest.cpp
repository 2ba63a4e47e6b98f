// A long seeded run of a random pupil through the whole program: thousands of
// cases over every screen and menu option, with wrong keys, refused answers, F9
// and F10 at random moments. Every case and check the program reports must
// agree with what the pupil did and with the verdicts worked out independently;
// nothing but ProgramQuit may end a run, and memory must not grow.
//
//   ZQ_SOAK_CASES=N  how many cases to play (10000; 400 under the sanitizers)
//   ZQ_SOAK_SEED=N   the pupil's seed (1)

#include "app/Program.h"
#include "soak/Pupil.h"
#include "soak/Referee.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define ZQ_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZQ_SOAK_SANITIZED 1
#endif
#endif

namespace zq::soak {
namespace {

#ifdef ZQ_SOAK_SANITIZED
constexpr long defaultCases = 400;
#else
constexpr long defaultCases = 10000;
#endif

long fromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::stol(text) : fallback;
}

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// What every soak must have reached at least once.
struct Required {
    const char* group;
    std::vector<std::string> names;
};

std::vector<Required> requiredReach() {
    std::vector<std::string> screens;
    for (int s = 0; s < static_cast<int>(Screen::Unknown); ++s) {
        screens.emplace_back(screenName(static_cast<Screen>(s)));
    }
    std::vector<std::string> reached = screens;
    reached.erase(std::find(reached.begin(), reached.end(), "instruction page"));
    for (const char* extra :
         {"instruction page 1", "instruction page 2", "instruction page 3", "instruction page 4",
          "sweep (pass 2)", "accepted pause (value shown)"}) {
        reached.emplace_back(extra);
    }
    return {
        {"screens reached", reached},
        {"F9 pressed on", screens},
        {"options chosen",
         {"source 1", "source 2", "source 3", "source 4", "target 1", "target 2", "show other S",
          "show other s", "show other N", "show other n", "result menu 1", "result menu 2",
          "result menu 3", "result menu 4", "closing menu 1", "closing menu 2"}},
        {"checks",
         {"mean pass 1 accepted", "mean pass 1 refused", "median pass 1 accepted",
          "median pass 1 refused", "mean pass 2 accepted", "median pass 2 accepted"}},
        {"refused",
         {"frequency out of 0..14", "a row of ten zeros", "a row with a total below 1",
          "example number"}},
        {"cases", {"typed with a total above 114", "typed with a total from 1 to 2"}},
        {"runs ended by", {"F10", "result menu 4", "closing menu 2"}},
    };
}

TEST(Soak, ARandomPupilPlaysThousandsOfCasesThatAllAgreeWithTheRules) {
    const long goal = fromEnvironment("ZQ_SOAK_CASES", defaultCases);
    const auto seed = static_cast<std::uint64_t>(fromEnvironment("ZQ_SOAK_SEED", 1));
    Tally tally;
    std::vector<std::string> failures;
    Pupil pupil(seed, goal, tally, failures);
    long rssAfter100 = -1;
    Referee referee(pupil, tally, failures, [&rssAfter100](long cases) {
        if (cases == 100) {
            rssAfter100 = residentKiB();
        }
    });

    const auto start = std::chrono::steady_clock::now();
    long runs = 0;
    while (!pupil.done() && !HasFailure()) {
        pupil.startRun();
        RunOptions options;
        options.seed = seed + static_cast<std::uint64_t>(runs);
        try {
            // It returns at the end of a run: F10, or a menu's option to end the program.
            runProgram(pupil, referee, options);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "run " << runs << ", case " << pupil.cases()
                          << ": an exception escaped: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "run " << runs << ", case " << pupil.cases()
                          << ": an unknown exception escaped";
        }
        ++runs;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long rssAtEnd = residentKiB();

    tally.add("soak", "runs of the program", runs);
    tally.add("soak", "cases", pupil.cases());
    std::printf("soak: %ld cases in %ld runs, %.1f s; resident memory %ld KiB after 100 cases, "
                "%ld KiB at the end\n",
                pupil.cases(), runs, seconds, rssAfter100, rssAtEnd);
    tally.print(stdout);

    for (const std::string& failure : failures) {
        ADD_FAILURE() << failure;
    }
    EXPECT_GE(pupil.cases(), goal);
    for (const Required& required : requiredReach()) {
        for (const std::string& name : required.names) {
            EXPECT_GT(tally.count(required.group, name), 0)
                << required.group << ": " << name << " was never reached";
        }
    }
#ifndef ZQ_SOAK_SANITIZED
    // Under AddressSanitizer freed memory waits in quarantine, so resident memory
    // says nothing there; its leak check covers that build instead.
    if (goal >= 100) {
        EXPECT_LE(rssAtEnd - rssAfter100, 1024)
            << "resident memory grew from " << rssAfter100 << " KiB to " << rssAtEnd << " KiB";
    }
#endif
}

} // namespace
} // namespace zq::soak
