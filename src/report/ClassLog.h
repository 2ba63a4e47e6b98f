#pragma once
// A class's logs as the report reads them: sessions of pupils, their cases and
// in each case the estimations, one a pass that had at least one check.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

enum class ReportTarget { Mean, Median };

// A target's key in the log and the CSV, "MITJANA" or "MEDIANA", the same
// whatever language the pupil played in or the report is made in: the report
// compares keys and shows a target only by its name in the report's language.
constexpr std::string_view logTargetKey(ReportTarget target) {
    return target == ReportTarget::Mean ? "MITJANA" : "MEDIANA";
}
constexpr std::optional<ReportTarget> targetOfLogKey(std::string_view key) {
    if (key == logTargetKey(ReportTarget::Mean)) {
        return ReportTarget::Mean;
    }
    if (key == logTargetKey(ReportTarget::Median)) {
        return ReportTarget::Median;
    }
    return std::nullopt;
}

// One check of an estimate, as logged.
struct LoggedCheck {
    double estimate = 0;
    double value = 0;
    bool accepted = false;
    std::optional<double> t; // seconds since the session's start; none in an old log
};

// One pass of a case with its checks, in their order.
struct Estimation {
    int pass = 1;
    ReportTarget target = ReportTarget::Mean;
    std::vector<LoggedCheck> checks; // never empty
    bool abandoned = false;          // F9 before an accepted check

    bool accepted() const { return checks.back().accepted; }
    bool acceptedAtFirstCheck() const { return checks.front().accepted; }
    double firstError() const { return checks.front().estimate - checks.front().value; }
    // From the first check to the last; none when a check has no time.
    std::optional<double> seconds() const;
};

struct LoggedCase {
    std::string source; // "typed", "random", "example" or "random-example"
    std::optional<int> example;
    std::optional<std::string> exampleName; // an example of a teacher's set, as the log has it
    std::array<double, 10> frequencies{};
    std::vector<Estimation> estimations;
    std::optional<double> t; // when the case was chosen, seconds since the session's start
};

struct Session {
    std::string file; // the log's name, as given
    int number = 1;   // counted from 1 in each file
    // The start line's name as the report shows it (ShownText.h); "Sense nom"
    // with the first digits of its identifier when it gives none; the log's
    // name without folder and extension in a log without identifiers.
    std::string pupil;
    bool timed = false;    // it has a start line
    std::string startTime; // as the start line gives it; empty when none
    std::string id;        // the start line's "session", 16 hex digits; empty in older logs
    std::vector<LoggedCase> cases;
};

// A line that was skipped, and why.
struct SkippedLine {
    enum class Reason {
        NotJson,
        CutOff,
        NotAnEvent,
        UnknownEvent,
        MissingField,
        BadField,
        NoCase,
        TooLong
    };
    std::string file;
    int line = 0;
    Reason reason = Reason::NotJson;
    std::string event;  // the event's name, when the line has one
    std::string detail; // the missing or bad fields, in quotes, or the unknown event's name
};

// The most skipped lines a report lists; the rest are counted.
constexpr std::size_t listedSkippedLines = 20;

struct ClassLog {
    std::vector<std::string> logs; // the names of the logs read, in their order
    std::vector<Session> sessions;
    std::vector<SkippedLine> skipped; // the first listedSkippedLines of them
    long skippedLines = 0;            // all of them
    long events = 0;                  // the lines read as events, start lines included
};

// A log's name and its whole text, as the caller read it.
struct LogText {
    std::string name;
    std::string text;
    // The pupil a platform's per-pupil folder names, for sessions whose start
    // line names none; empty when the log came on its own.
    std::string pupil = {};
};

ClassLog readClassLog(std::span<const LogText> logs);

// The log's name without its folders and its last extension: "3B/anna.jsonl" is "anna".
std::string logStem(const std::string& name);

// The pupil a platform's submission folder names: "Anna Puig_12345_assignsubmission_file_"
// is "Anna Puig"; empty when the folder's name is not of that shape.
std::string submissionFolderPupil(const std::string& folder);

// One line in English for standard error: "FILE:LINE: skipped: WHY".
std::string skippedLineMessage(const SkippedLine& skipped);

} // namespace zq
