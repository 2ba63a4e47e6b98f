// Who the report marks as needing help, and in which order it lists the pupils.
#include "report/ClassFigures.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zq {
namespace {

// One case of example 12 (mean 7, median 7.428571) a estimation: its first
// check `error` away from the value, then accepted, or left with F9, or left
// unfinished by the end of the log.
enum class End { Accepted, Abandoned, Unfinished };
struct Try {
    const char* target;
    double error;
    End end = End::Accepted;
};

LogText pupilLog(const std::string& pupil, const std::vector<Try>& tries) {
    std::ostringstream log;
    log << R"({"event":"start","time":"2026-03-02T10:00:00+01:00","version":"1.0.0","pupil":")"
        << pupil << R"(","t":0})"
        << "\n";
    double t = 0;
    for (std::size_t i = 0; i < tries.size(); ++i) {
        const Try& x = tries[i];
        const double value = std::string(x.target) == "MITJANA" ? 7 : 7.428571;
        log << R"({"event":"case","source":"example","example":12,"frequencies":[1,2,3,4,5,6,7,8,9,10],"t":)"
            << (t += 1) << "}\n";
        log << R"({"event":"estimate","pass":1,"target":")" << x.target
            << R"(","arrowColumn":100,"estimate":)" << value + x.error << R"(,"value":)" << value
            << R"(,"accepted":false,"t":)" << (t += 1) << "}\n";
        if (x.end == End::Accepted) {
            log << R"({"event":"estimate","pass":1,"target":")" << x.target
                << R"(","arrowColumn":100,"estimate":)" << value << R"(,"value":)" << value
                << R"(,"accepted":true,"t":)" << (t += 1) << "}\n";
        } else if (x.end == End::Abandoned) {
            log << R"({"event":"abandon","t":)" << (t += 1) << "}\n";
        } else {
            break; // the log ends in the middle of the case
        }
    }
    return {pupil + ".jsonl", log.str()};
}

TEST(NeedsHelp, ByTheRuleTheReportStates) {
    struct Case {
        std::string pupil;
        std::vector<Try> tries;
        bool needsHelp;
    };
    const Case cases[] = {
        // Far on average over 3 estimations of the mean.
        {"far", {{"MITJANA", 1.5}, {"MITJANA", -1.0}, {"MITJANA", 0.75}}, true},
        // As far, but over 2 estimations: too few to say.
        {"few", {{"MITJANA", 2.0}, {"MITJANA", -2.0}}, false},
        // Exactly 1.0 on average is not above it.
        {"edge", {{"MEDIANA", 1.0}, {"MEDIANA", -1.0}, {"MEDIANA", 1.0}}, false},
        // Close, but 2 of 3 medians left with F9.
        {"leaves",
         {{"MEDIANA", 0.25, End::Abandoned}, {"MEDIANA", 0.25, End::Abandoned}, {"MEDIANA", 0.25}},
         true},
        // Half left is not more than half.
        {"half",
         {{"MITJANA", 0.25, End::Abandoned},
          {"MITJANA", 0.25, End::Abandoned},
          {"MITJANA", 0.25},
          {"MITJANA", 0.25}},
         false},
        // One abandoned and the last unfinished: 2 of 3 left.
        {"stops",
         {{"MITJANA", 0.5}, {"MITJANA", 0.5, End::Abandoned}, {"MITJANA", 0.5, End::Unfinished}},
         true},
        // Far in 3 estimations split across the targets: 2 and 1, neither enough.
        {"split", {{"MITJANA", 2.0}, {"MITJANA", 2.0}, {"MEDIANA", 2.0}}, false},
    };
    std::vector<LogText> logs;
    for (const Case& c : cases) {
        logs.push_back(pupilLog(c.pupil, c.tries));
    }
    const ClassFigures figures = classFigures(readClassLog(logs));
    ASSERT_EQ(figures.byPupil.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(figures.byPupil[i].pupil, cases[i].pupil);
        EXPECT_EQ(figures.byPupil[i].needsHelp, cases[i].needsHelp) << cases[i].pupil;
    }

    // Those marked first, then by the farthest mean first distance, then by the
    // share left unaccepted.
    std::vector<std::string> order;
    for (const PupilFigures* p : byNeed(figures)) {
        order.push_back(p->pupil);
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"far", "stops", "leaves", "few", "split", "edge", "half"}));
}

TEST(NeedsHelp, EachPupilsSessionsAreCountedInTheOrderPlayed) {
    // The later session's log is named first; the start times put it second.
    const auto session = [](const char* time, double error) {
        return std::string(R"({"event":"start","time":")") + time +
               R"(","version":"1.0.0","pupil":"Anna","t":0})"
               "\n" +
               R"({"event":"case","source":"example","example":12,"frequencies":[1,2,3,4,5,6,7,8,9,10],"t":1})"
               "\n" +
               R"({"event":"estimate","pass":1,"target":"MITJANA","arrowColumn":100,"estimate":)" +
               std::to_string(7 + error) +
               R"(,"value":7,"accepted":true,"t":2})"
               "\n";
    };
    const std::vector<LogText> logs = {
        {"dimarts.jsonl", session("2026-03-03T09:00:00+01:00", 0.5)},
        {"dilluns.jsonl", session("2026-03-02T09:00:00+01:00", 2.0)}};
    const ClassFigures figures = classFigures(readClassLog(logs));
    ASSERT_EQ(figures.bySessionStep.size(), 2u);
    const auto distance = [&](std::size_t step) {
        return figures.bySessionStep[step]
            .targets[targetIndex(ReportTarget::Mean)]
            .meanFirstDistance;
    };
    EXPECT_NEAR(distance(0).value_or(-1), 2.0, 1e-9);
    EXPECT_NEAR(distance(1).value_or(-1), 0.5, 1e-9);
    EXPECT_EQ(figures.bySessionStep[0].pupils, 1);
}

} // namespace
} // namespace zq
