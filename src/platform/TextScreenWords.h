#pragma once

#include "platform/TextScreen.h"

#include <string>

namespace zq {

// A text screen in words, as a screen reader would say it: its rows that hold
// anything but blanks and frame characters (CP437 box drawing), top to bottom,
// each with its runs of blanks made one, joined by single blanks; the
// characters as the display shows them, in UTF-8. The rows from leftOutFirst to
// leftOutLast are left out (none when the range is empty).
std::string textScreenWords(const TextScreen& screen, int leftOutFirst = 0, int leftOutLast = -1);

} // namespace zq
