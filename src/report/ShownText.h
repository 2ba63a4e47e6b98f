#pragma once
// A text from a log as the report shows it. A log comes from a pupil's hands,
// so a name in it may be of any length and hold characters no one sees; the
// report shows every such text in this one form, never the text as it came.

#include <string>
#include <string_view>

namespace zq {

// The most characters of a log's text the report shows; the program itself
// takes no longer pupil's name.
constexpr std::size_t longestShownText = 64;

// The text cut to its first longestShownText characters followed by "…", if
// it is longer, and otherwise as it is.
std::string cutText(std::string_view text);

// The text cut to its first longestShownText characters followed by "…", each
// character that shows nothing or turns the text's direction (controls,
// zero-width and bidirectional marks) written out as [U+XXXX], and any byte
// that is not UTF-8 as U+FFFD.
std::string shownText(std::string_view text);

} // namespace zq
