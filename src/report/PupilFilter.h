#pragma once

#include "report/ClassLog.h"

#include <string>

namespace zq {

// The sessions of one pupil, by the name the report shows, with the lines
// skipped in the logs that hold them; the logs read stay as they were.
ClassLog onlyPupil(const ClassLog& classLog, const std::string& pupil);

} // namespace zq
