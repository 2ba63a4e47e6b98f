#pragma once
// How a token, a path or a library's reason appears in a message on standard
// error: on one line, as printable text, short enough to read.

#include <cstddef>
#include <string>
#include <string_view>

namespace zq {

// The text with every byte that a terminal would not show as a character (a
// control character, a byte of broken UTF-8, a NUL) written as \n, \r, \t or
// \xHH, a backslash as \\, and cut to `longest` characters with "..." at the end.
std::string messageText(std::string_view text, std::size_t longest = 80);

} // namespace zq
