#pragma once

#include "report/ClassLog.h"

#include <string>

namespace zq {

// The CSV header.
constexpr const char* reportCsvHeader =
    "pupil,session,case,source,example,frequencies,target,pass,checks,first_estimate,"
    "last_estimate,value,first_error,accepted,seconds";

// The header and one row an estimation, in the order of the logs, each line
// ended by CR LF.
std::string reportCsv(const ClassLog& classLog);

} // namespace zq
