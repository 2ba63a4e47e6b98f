#pragma once
// A teacher's own set of distributions, read from the text of a small file
// that any editor writes or any spreadsheet saves (CSV, semicolons or tabs):
//
//   # comment lines start with '#'; blank lines, and lines of nothing but
//   # separators, are passed over
//   Title of the set
//   Name;F(1);F(2);...;F(10)
//
// The text is UTF-8, a byte order mark at the start is dropped, and lines end
// in LF, CR LF or CR. The first line that is neither a comment nor blank is
// the title; every later one is a distribution: its name, then its ten
// frequencies. The separator is the file's, taken from its first distribution
// line: a tab if that line holds one, else a semicolon if it holds one, else a
// comma. A number is written in plain decimals with a point, or with a comma
// where the separator is not a comma, and each lies between 0 and 14, as the
// entry screen takes them; a distribution's total is at least 1. A field may be
// quoted as CSV quotes it ("Anna, Pere", "el ""gran"""), blanks around a field
// are dropped, and empty fields at the end of a line (a spreadsheet's empty
// columns) are passed over; the title line's first field is the title, and
// its other fields must be empty.
//
// Between the title and the first distribution, lines whose first field starts
// with '@' fix what the lesson offers, each at most once:
//
//   @targets: mean            the targets practised: mean, median (or both)
//   @sources: list, drawn     the sources offered: typed, random, list, drawn,
//                             and examples for list and drawn together
//
// The setting's name may end in a colon and its words follow in the same field
// or in the next ones, separated by blanks, commas or semicolons, so that the
// line reads the same from an editor or from a spreadsheet's cells
// (@targets;mean;;;;;;;;;). Words are taken in small or capital letters.

#include "model/FrequencyTable.h"
#include "texts/LessonChoices.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zq {

// The most distributions a set holds: the list screen numbers them in two digits.
inline constexpr int mostSetExamples = 99;
// The widest name, in cells of the text screen.
inline constexpr int longestExampleName = 24;
// The widest title, in cells of the text screen.
inline constexpr int longestSetTitle = 60;

struct NamedExample {
    std::string name; // UTF-8, exactly as the file has it (without the blanks around it)
    FrequencyTable table;
    bool operator==(const NamedExample&) const = default;
};

struct ExampleSet {
    std::string title;
    std::vector<NamedExample> examples; // 1 to mostSetExamples, in the file's order
    LessonChoices choices{};            // what the set's @ lines fix
    bool operator==(const ExampleSet&) const = default;
};

// Why a text is not a set: the line it fails on (1 for the first) and what is
// wrong, in English words for a message on standard error. `what` shows text
// of the file only as messageText does, so it prints safely.
struct ExampleSetRefusal {
    int line = 0;
    std::string what;
    bool operator==(const ExampleSetRefusal&) const = default;
};

std::variant<ExampleSet, ExampleSetRefusal> readExampleSet(std::string_view text);

} // namespace zq
