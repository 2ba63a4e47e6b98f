#pragma once

#include "platform/Machine.h"
#include "texts/LessonSettings.h"

#include <string>
#include <string_view>

namespace zq {

// A single-line box of CP437 box characters, traced clockwise from the top-left
// corner in the current colours; the interior is not touched.
void drawTextFrame(Machine& machine, int left, int top, int right, int bottom);

// Writes CP437 text from (row, column) on in the current colours; the cursor
// ends after it.
void writeAt(Machine& machine, int row, int column, std::string_view text);

// Writes each line of a text of several ('\n' between them) from (row, column)
// on, the next line rowStep rows further down; an empty line writes nothing.
void writeLines(Machine& machine, int row, int column, std::string_view text, int rowStep = 1);

// Clears the screen to light grey on blue and draws the heading box with the
// program's name; leaves the colours at light grey on blue.
void drawScreenHeading(Machine& machine, const LessonSettings& lesson, bool hideCursor);

// Reads one entry of at most maxLength characters typed from (row, column) with
// echo and Backspace; Enter leaves the cursor at (endRow, endColumn) and returns
// the text. Extended keys are ignored.
std::string readEntryField(Machine& machine, int row, int column, int maxLength, int endRow,
                           int endColumn);

} // namespace zq
