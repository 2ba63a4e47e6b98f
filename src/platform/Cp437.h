#pragma once
// Code page 437, the character set of the PC's text display and of every text
// the program writes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zq {

// The character a code shows on the PC display (0 shows as a blank).
char32_t cp437ToUnicode(std::uint8_t code);

// The code that shows this character, if the display has one.
std::optional<std::uint8_t> unicodeToCp437(char32_t character);

std::string cp437ToUtf8(std::string_view cp437);

// Converts UTF-8 text to CP437; nullopt when it is not valid UTF-8 or holds a
// character the display cannot show.
std::optional<std::string> utf8ToCp437(std::string_view utf8);

// Encodes code points as UTF-8.
std::string encodeUtf8(std::u32string_view characters);

// Decodes UTF-8 into code points; nullopt when it is not valid UTF-8.
std::optional<std::u32string> decodeUtf8(std::string_view utf8);

// The code point of the UTF-8 sequence at utf8[i], with i moved past it;
// nothing, and i as it was, for a malformed, cut short, overlong or surrogate
// sequence. i must be inside the text.
std::optional<char32_t> nextUtf8Character(std::string_view utf8, std::size_t& i);

} // namespace zq
