#pragma once

#include "app/CommandLine.h"
#include "app/Program.h"
#include "platform/FrontEnd.h"

#include <functional>
#include <iosfwd>
#include <memory>

namespace zq {

// Opens the window front end; throws when there is no display.
using WindowFactory = std::function<std::unique_ptr<FrontEnd>(const ProgramOptions&)>;

// What runs the lesson once its front end and log are there: runProgram, or a
// test's stand-in that drives the same front end to a fault of its choosing.
using LessonRunner = std::function<void(FrontEnd&, PupilEvents&, const RunOptions&)>;

// The whole program for a command line: exit status 0 after quitProgram, 2 for
// a bad command line, key script or file, 3 when a key script ran out, 4 for an
// internal error (InternalError or any other fault of the program's own), each
// but 0 with one line on standard error.
int launch(int argc, const char* const* argv, const WindowFactory& openWindow, std::ostream& out,
           std::ostream& err, const LessonRunner& runLesson = runProgram);

} // namespace zq
