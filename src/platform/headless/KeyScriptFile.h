#pragma once
// Reading a key script from a file.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace zq {

// The longest key script file read: far beyond any lesson, and short enough
// that a file that never ends (a device, an endless pipe) is refused soon.
inline constexpr std::size_t longestScriptFile = std::size_t{64} * 1024 * 1024;

// A key script file that cannot be read, or is too long; what() names it.
class KeyScriptFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The script's text, without the byte order mark an editor may have put first.
std::string readKeyScriptFile(const std::string& path);

} // namespace zq
