#pragma once

#include "report/ClassLog.h"

#include <string>

namespace zq {

// The teacher's report of a class's logs: one self-contained HTML page in
// Catalan (its style and its plots inline, nothing fetched from elsewhere),
// for the screen and for A4 paper.
std::string reportHtml(const ClassLog& classLog);

} // namespace zq
