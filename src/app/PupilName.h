#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zq {

// The longest pupil's name the log takes, in characters.
constexpr int longestPupilName = 64;

// Why a pupil's name cannot go into the log, or nothing when it can. The name
// is shown to a teacher in the report: visible UTF-8 text of up to
// longestPupilName characters, without control characters.
std::optional<std::string> pupilNameProblem(std::string_view name);

} // namespace zq
