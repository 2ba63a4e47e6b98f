// A fault of the program's own ends a run with status 4 and one line on
// standard error, never with an abort: a headless run whose lesson is a
// stand-in that drives the real front end into the fault.
#include "app/Launcher.h"
#include "platform/Machine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zq {
namespace {

// Runs launch() inside the test process with a lesson passed in as a callable, catching both
// output streams as text. launchHeadless builds the argument list and packs the status with the
// two texts. Three tests pass lambdas that overrun the text screen through Machine or throw a
// standard exception, and compare the whole error line; the last passes runProgram itself, to show
// that status 4 does not replace the lesson's own endings.
struct LaunchResult {
    int status;
    std::string out, err;
};

LaunchResult launchHeadless(const std::vector<std::string>& arguments, const LessonRunner& lesson) {
    std::vector<const char*> argv{"zeltoraquimbavest", "--headless", "--keys", "space space"};
    for (const std::string& argument : arguments) {
        // Only pointers are stored, so the caller's strings must outlive the launch call; the
        // reference parameter sees to that.
        argv.push_back(argument.c_str());
    }
    std::ostringstream out, err;
    const WindowFactory noWindow = [](const ProgramOptions&) -> std::unique_ptr<FrontEnd> {
        throw std::runtime_error("no window in this test");
    };
    const int status =
        launch(static_cast<int>(argv.size()), argv.data(), noWindow, out, err, lesson);
    return {status, out.str(), err.str()};
}

TEST(InternalError, ATextPastColumn80EndsTheRunWithStatus4AndItsPlace) {
    const LaunchResult run = launchHeadless({}, [](FrontEnd& frontEnd, PupilEvents&, const RunOptions&) {
        Machine machine(frontEnd);
        machine.readKey();
        machine.locate(12, 75);
        // Twelve characters from column 75 would need columns 75 to 86: six fit, up to column 80,
        // and six do not.
        machine.writeText("MEDIANA=7.43");
    });
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.err, "zeltoraquimbavest: internal error: the text \"MEDIANA=7.43\" written at "
                       "row 12, column 75 runs past column 80 of the 80x25 text screen\n");
}

TEST(InternalError, ACursorOffTheScreenEndsTheRunWithStatus4AndKeepsTheLog) {
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("zq-internal-" + std::to_string(getpid()));
    // A leftover file would supply the first line read below, so it goes before the run.
    std::filesystem::remove(log);
    const LaunchResult run = launchHeadless({"--log", log.string()},
                                   [](FrontEnd& frontEnd, PupilEvents&, const RunOptions&) {
                                       Machine machine(frontEnd);
                                       machine.locate(25, 1);
                                       // With no row given, the row set just before stays, which
                                       // is why the message names row 25.
                                       machine.locate(std::nullopt, 81);
                                   });
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.err, "zeltoraquimbavest: internal error: cursor placed at row 25, column 81, "
                       "outside the 80x25 text screen\n");
    std::ifstream in(log);
    std::string first;
    std::getline(in, first);
    EXPECT_TRUE(first.starts_with("{\"event\":\"start\"")) << first;
    std::filesystem::remove(log);
}

TEST(InternalError, AnyOtherFaultOfTheProgramIsStatus4Too) {
    const LaunchResult run = launchHeadless({}, [](FrontEnd&, PupilEvents&, const RunOptions&) {
        // The exception's what() text becomes the end of the error line, after the fixed prefix.
        throw std::out_of_range("a table read past its end");
    });
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.err, "zeltoraquimbavest: internal error: a table read past its end\n");
}

TEST(InternalError, TheRealLessonStillEndsWithItsOwnStatuses) {
    EXPECT_EQ(launchHeadless({}, runProgram).status, 3) << "the two spaces run out";
}

} // namespace
} // namespace zq
