#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zq {

// The longest pupil's name the log takes, in characters.
constexpr int longestPupilName = 64;

// Why a name is not one the log takes. The name is shown to a teacher in the
// report, so it must be visible text: characters that the teacher cannot see,
// or that reorder the text around them, could make one pupil pass for another.
enum class PupilNameFault {
    NotUtf8,
    // A control character (a tab, a line feed, DEL, C1) or a line or paragraph
    // separator.
    Control,
    // A bidirectional embedding, override or isolate (U+202A to U+202E,
    // U+2066 to U+2069): they turn the text that follows round.
    Bidirectional,
    TooLong,
    // Nothing but blanks and characters of no width (U+200B, U+FEFF, ...);
    // these are taken within a name that shows some other character.
    Invisible,
};

// What is wrong with a pupil's name for the log, or nothing when the log
// takes it: visible UTF-8 text of up to longestPupilName characters.
std::optional<PupilNameFault> pupilNameFault(std::string_view name);

// The fault as one line for a message in English (the command line's).
std::string pupilNameFaultText(PupilNameFault fault);

// What is wrong with the name as that line, or nothing when the log takes it.
std::optional<std::string> pupilNameProblem(std::string_view name);

// A short key that names the fault for a front end that words it itself (the
// page, in Catalan): "utf8", "control", "bidirectional", "long", "invisible".
const char* pupilNameFaultKey(PupilNameFault fault);

} // namespace zq
