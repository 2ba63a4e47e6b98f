#pragma once

#include "app/CommandLine.h"
#include "platform/FrontEnd.h"

#include <functional>
#include <iosfwd>
#include <memory>

namespace zq {

// Opens the window front end; throws when there is no display.
using WindowFactory = std::function<std::unique_ptr<FrontEnd>(const ProgramOptions&)>;

// The whole program for a command line: exit status 0 after quitProgram, 2 for
// a bad command line, key script or file, 3 when a key script ran out.
int launch(int argc, const char* const* argv, const WindowFactory& openWindow, std::ostream& out,
           std::ostream& err);

} // namespace zq
