#pragma once
// The teacher's set of examples that --examples names, read from its file.

#include "model/ExampleSet.h"

#include <cstddef>
#include <string>
#include <variant>

namespace zq {

// The longest set file read: a hundred times what 99 distributions with long
// names and comments take, and a file that never ends (a device, a pipe) is
// refused soon.
inline constexpr std::size_t longestExampleSetFile = std::size_t{1024} * 1024;

// The set, or why the file is not one as one line without its end:
// "FILE:LINE: what is wrong", or "FILE: ..." when the file cannot be read at all.
std::variant<ExampleSet, std::string> readExampleSetFile(const std::string& path);

} // namespace zq
