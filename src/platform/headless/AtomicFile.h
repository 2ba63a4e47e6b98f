#pragma once

#include <span>
#include <string>

namespace zq {

// Writes a whole file or nothing. The bytes go to a new file of a name of its
// own beside the target, made afresh (never through a link already there),
// which replaces the target only once it is complete; so a reader never sees
// half a file, and runs writing the same path at once each leave a whole one.
// A target that exists and is neither a file nor a folder (a device, a FIFO)
// takes the bytes straight, and stays what it is. Throws std::runtime_error
// naming the path when that fails; no temporary file is left behind.
void writeFileAtomically(const std::string& path, std::span<const unsigned char> bytes);

} // namespace zq
