#pragma once

#include <string>

namespace zq {

// Whether two paths name the same file: the same file on the disk where both
// exist (so also under a hard link or a link), else the same place once links
// and dots are resolved (so also a link to a file not made yet).
bool sameFile(const std::string& a, const std::string& b);

} // namespace zq
