#pragma once

#include <iosfwd>

namespace zq {

// zeltoraquimbavest report [-o FILE] [--csv FILE] [--xlsx FILE] [--language ca|es|en] LOG...:
// the teacher's report of the logs, argv[0] being "report". Exit status 0 when at least one event
// was read, 2 for a bad command line, when no log could be read or none holds
// an event, or when an output cannot be written (one line on err saying what).
int runReport(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace zq
