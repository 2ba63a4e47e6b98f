#pragma once

#include <span>
#include <string>

namespace zq {

// Writes a whole file or nothing: the bytes go to a temporary file beside it,
// which replaces the target only once it is complete. Throws std::runtime_error
// naming the path when that fails; no partial file is left behind.
void writeFileAtomically(const std::string& path, std::span<const unsigned char> bytes);

} // namespace zq
