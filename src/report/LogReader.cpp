#include "report/ClassLog.h"

#include "report/ShownText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace zq {
namespace {

using nlohmann::json;

std::string jsonQuoted(std::string_view text) {
    // Through JSON's own quoting, so that nothing of a log reaches a terminal raw.
    return json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// The fields of one event, checked as they are taken out.
class EventFields {
  public:
    explicit EventFields(const json& event) : event_(event) {}

    std::optional<double> number(const char* name, bool needed) {
        return take<double>(name, needed, [](const json& v) {
            return v.is_number() && std::isfinite(v.get<double>());
        });
    }
    // Seconds since the session's start.
    std::optional<double> time(const char* name) {
        return take<double>(name, false, [](const json& v) {
            return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0;
        });
    }
    // The session's identifier: 16 lowercase hexadecimal digits.
    std::optional<std::string> sessionId() {
        return take<std::string>("session", false, [](const json& v) {
            const auto* text = v.get_ptr<const json::string_t*>();
            return text != nullptr && text->size() == 16 &&
                   text->find_first_not_of("0123456789abcdef") == std::string::npos;
        });
    }
    std::optional<bool> boolean(const char* name) {
        return take<bool>(name, true, [](const json& v) { return v.is_boolean(); });
    }
    std::optional<std::string> text(const char* name, bool needed) {
        return take<std::string>(name, needed, [](const json& v) { return v.is_string(); });
    }
    std::optional<long long> integer(const char* name, bool needed) {
        return take<long long>(name, needed, [](const json& v) {
            return v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < 1000000;
        });
    }
    // The name, or nothing for null, or a bad field.
    std::optional<std::string> nameOrNull(const char* name) {
        const auto it = event_.find(name);
        if (it == event_.end() || it->is_null()) {
            return std::nullopt;
        }
        return take<std::string>(name, false, [](const json& v) { return v.is_string(); });
    }
    // Each a frequency from 0 to 14, a whole number unless typed: the entry
    // screen takes a text such as ".5".
    std::optional<std::array<double, 10>> frequencies(bool whole) {
        const auto it = event_.find("frequencies");
        if (it == event_.end()) {
            note(missing_, "frequencies");
            return std::nullopt;
        }
        std::array<double, 10> values{};
        if (!it->is_array() || it->size() != values.size()) {
            note(bad_, "frequencies");
            return std::nullopt;
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double f = (*it)[i].is_number() ? (*it)[i].get<double>() : -1;
            if (!(f >= 0 && f <= 14) || (whole && f != std::floor(f))) {
                note(bad_, "frequencies");
                return std::nullopt;
            }
            values[i] = f;
        }
        return values;
    }
    void bad(const char* name) { note(bad_, name); }

    const std::string& missing() const { return missing_; }
    const std::string& wrong() const { return bad_; }

  private:
    template <typename T, typename Check>
    std::optional<T> take(const char* name, bool needed, Check check) {
        const auto it = event_.find(name);
        if (it == event_.end()) {
            if (needed) {
                note(missing_, name);
            }
            return std::nullopt;
        }
        if (!check(*it)) {
            note(bad_, name);
            return std::nullopt;
        }
        return it->template get<T>();
    }
    static void note(std::string& list, const char* name) {
        list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    }

    const json& event_;
    std::string missing_;
    std::string bad_;
};

// The longest line a log holds: the program's are a few hundred bytes. A
// longer one is no line of the program's, and is skipped without being parsed.
constexpr std::size_t longestLine = std::size_t{16} << 10;

// What the reading of a class keeps of each session beside the session itself.
struct SessionTally {
    long events = 0;      // its lines read as events
    bool unnamed = false; // its start line gave no name, but it has an identifier
};

// The class's sessions as their lines come in, from one log after another.
struct ClassReading {
    ClassLog& into;
    std::vector<SessionTally> tallies; // one a session of into.sessions

    void skip(SkippedLine line) {
        ++into.skippedLines;
        if (into.skipped.size() < listedSkippedLines) {
            into.skipped.push_back(std::move(line));
        }
    }
};

// Reads the lines of one log into the class's sessions. A line that names its
// session goes to that session's start, wherever it stands in the log, so
// that programs that appended to one log at once are read apart; a line
// without (from an older program) goes to the last session begun without one.
class LogFileReader {
  public:
    LogFileReader(const LogText& log, ClassReading& reading)
        : log_(log), into_(reading.into), reading_(reading) {}

    void read() {
        std::string_view rest = log_.text;
        int number = 0;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const bool whole = end != std::string_view::npos;
            std::string_view line = rest.substr(0, whole ? end : rest.size());
            rest.remove_prefix(whole ? end + 1 : rest.size());
            ++number;
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            if (line.size() > longestLine) {
                skip(number, SkippedLine::Reason::TooLong);
            } else if (line.find_first_not_of(" \t") != std::string_view::npos) {
                readLine(line, number, whole);
            }
        }
    }

  private:
    // Where a session's lines go, and whether its case is open.
    struct Place {
        std::size_t session = 0;
        bool caseOpen = false;
    };

    void readLine(std::string_view line, int number, bool whole) {
        const json event = json::parse(line, nullptr, false);
        if (event.is_discarded()) {
            // A program ended by force may leave its last line half written.
            skip(number, whole ? SkippedLine::Reason::NotJson : SkippedLine::Reason::CutOff);
            return;
        }
        const auto name = event.is_object() ? event.find("event") : event.end();
        if (!event.is_object() || name == event.end() || !name->is_string()) {
            skip(number, SkippedLine::Reason::NotAnEvent);
            return;
        }
        const std::string kind = name->get<std::string>();
        EventFields fields(event);
        if (kind != "start" && kind != "case" && kind != "estimate" && kind != "abandon" &&
            kind != "quit") {
            skip(number, SkippedLine::Reason::UnknownEvent, "", jsonQuoted(cutText(kind)));
            return;
        }
        // A line whose session cannot be told goes to none.
        lineSession_ = fields.sessionId();
        bool taken = false;
        if (!fields.wrong().empty()) {
            lineSession_.reset();
        } else if (kind == "start") {
            taken = start(fields);
        } else if (kind == "case") {
            taken = newCase(fields);
        } else if (kind == "estimate") {
            taken = estimate(fields, number);
        } else {
            taken = leaveCase(fields, kind == "abandon");
        }
        if (taken) {
            ++into_.events;
            ++reading_.tallies[place().session].events;
        } else if (!fields.missing().empty()) {
            skip(number, SkippedLine::Reason::MissingField, kind, fields.missing());
        } else if (!fields.wrong().empty()) {
            skip(number, SkippedLine::Reason::BadField, kind, fields.wrong());
        }
    }

    bool start(EventFields& fields) {
        const auto pupil = fields.nameOrNull("pupil");
        const auto time = fields.text("time", false);
        fields.time("t");
        if (!fields.missing().empty() || !fields.wrong().empty()) {
            return false;
        }
        const bool named = pupil && pupil->find_first_not_of(" \t") != std::string::npos;
        // An unnamed session is its platform folder's pupil; else, with an
        // identifier, a pupil of its own, named once the whole class is read;
        // an older log's is the log's.
        openSession(true, named ? shownText(*pupil) : unnamedPupil(), time ? shownText(*time) : "");
        reading_.tallies.back().unnamed = !named && lineSession_.has_value() && log_.pupil.empty();
        return true;
    }

    bool newCase(EventFields& fields) {
        const auto source = fields.text("source", true);
        if (source && *source != "typed" && *source != "random" && *source != "example" &&
            *source != "random-example") {
            fields.bad("source");
        }
        const auto frequencies = fields.frequencies(source != "typed");
        const auto example = fields.integer("example", false);
        const auto exampleName = fields.text("exampleName", false);
        const auto t = fields.time("t");
        // A case line that cannot be read ends the case before it all the same,
        // so that its checks are not taken for that one's.
        place().caseOpen = false;
        if (!fields.missing().empty() || !fields.wrong().empty()) {
            return false;
        }
        LoggedCase logged;
        logged.source = *source;
        if (example) {
            logged.example = static_cast<int>(*example);
        }
        logged.exampleName = exampleName;
        logged.frequencies = *frequencies;
        logged.t = t;
        session().cases.push_back(std::move(logged));
        place().caseOpen = true;
        return true;
    }

    bool estimate(EventFields& fields, int number) {
        const auto pass = fields.integer("pass", true);
        const auto target = fields.text("target", true);
        const auto estimate = fields.number("estimate", true);
        const auto value = fields.number("value", true);
        const auto accepted = fields.boolean("accepted");
        const auto column = fields.number("arrowColumn", false);
        const auto t = fields.time("t");
        if (pass && *pass != 1 && *pass != 2) {
            fields.bad("pass");
        }
        if (target && !targetOfLogKey(*target)) {
            fields.bad("target");
        }
        // The arrow and both parameters lie on the chart's axis, within 0.5 to
        // 10.5; a number far off it cannot come from the program.
        const auto onAxis = [](double v) { return v >= 0 && v <= 11; };
        if (estimate && !onAxis(*estimate)) {
            fields.bad("estimate");
        }
        if (value && !onAxis(*value)) {
            fields.bad("value");
        }
        if (column && !(*column >= 0 && *column < 320)) {
            fields.bad("arrowColumn");
        }
        if (!fields.missing().empty() || !fields.wrong().empty()) {
            return false;
        }
        if (!place().caseOpen) {
            skip(number, SkippedLine::Reason::NoCase, "estimate");
            return false;
        }
        LoggedCase& logged = session().cases.back();
        // A key, checked above.
        const ReportTarget which = targetOfLogKey(*target).value_or(ReportTarget::Mean);
        const int passNumber = static_cast<int>(*pass);
        if (logged.estimations.empty() || logged.estimations.back().pass != passNumber ||
            logged.estimations.back().target != which || logged.estimations.back().accepted()) {
            logged.estimations.push_back(Estimation{passNumber, which, {}, false});
        }
        logged.estimations.back().checks.push_back(LoggedCheck{*estimate, *value, *accepted, t});
        return true;
    }

    bool leaveCase(EventFields& fields, bool abandon) {
        fields.time("t");
        if (!fields.wrong().empty()) {
            return false;
        }
        Place& here = place();
        Session& session = into_.sessions[here.session];
        // An estimation once accepted stays accepted, even when F9 came in the
        // pause after its check.
        if (abandon && here.caseOpen && !session.cases.back().estimations.empty() &&
            !session.cases.back().estimations.back().accepted()) {
            session.cases.back().estimations.back().abandoned = true;
        }
        here.caseOpen = false;
        return true;
    }

    // The session of the line being read. A line whose session's start line
    // is not in this log, or a line of a log written before sessions had start
    // lines, begins a session without a time.
    Place& place() {
        if (lineSession_) {
            auto it = byId_.find(*lineSession_);
            if (it == byId_.end()) {
                openSession(false, unnamedPupil(), "");
                it = byId_.find(*lineSession_);
            }
            return it->second;
        }
        if (!plain_) {
            openSession(false, unnamedPupil(), "");
        }
        return *plain_;
    }
    Session& session() { return into_.sessions[place().session]; }

    // A session that names no pupil is the folder's pupil, else the file's.
    std::string unnamedPupil() const {
        return log_.pupil.empty() ? logStem(log_.name) : shownText(log_.pupil);
    }

    // A session begun by the line being read; a start line of a session seen
    // before in this log (a log appended to itself) begins a copy of it.
    void openSession(bool timed, std::string pupil, std::string time) {
        Session session;
        session.file = log_.name;
        session.number = ++sessionsInFile_;
        session.pupil = std::move(pupil);
        session.timed = timed;
        session.startTime = std::move(time);
        session.id = lineSession_.value_or("");
        into_.sessions.push_back(std::move(session));
        reading_.tallies.emplace_back();
        const Place opened{into_.sessions.size() - 1, false};
        if (lineSession_) {
            byId_[*lineSession_] = opened;
        } else {
            plain_ = opened;
        }
    }

    void skip(int line, SkippedLine::Reason reason, std::string event = "",
              std::string detail = "") {
        reading_.skip(SkippedLine{log_.name, line, reason, std::move(event), std::move(detail)});
    }

    const LogText& log_;
    ClassLog& into_;
    ClassReading& reading_;
    int sessionsInFile_ = 0;
    std::optional<std::string> lineSession_; // the session the line being read names
    std::unordered_map<std::string, Place> byId_;
    std::optional<Place> plain_;
};

// A session read twice (two saves of one page's log, a log given twice) is
// read once: of its copies, the one with the most events stays.
void keepOneCopyOfEachSession(ClassReading& reading) {
    std::vector<Session>& sessions = reading.into.sessions;
    std::unordered_map<std::string, std::size_t> kept;
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        if (sessions[i].id.empty()) {
            continue;
        }
        const auto [it, first] = kept.try_emplace(sessions[i].id, i);
        if (!first && reading.tallies[i].events > reading.tallies[it->second].events) {
            it->second = i;
        }
    }
    std::size_t to = 0;
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        if (!sessions[i].id.empty() && kept.at(sessions[i].id) != i) {
            reading.into.events -= reading.tallies[i].events;
            continue;
        }
        if (to != i) {
            sessions[to] = std::move(sessions[i]);
            reading.tallies[to] = reading.tallies[i];
        }
        ++to;
    }
    sessions.resize(to);
    reading.tallies.resize(to);
}

// Each unnamed session is a pupil of its own, "Sense nom" with as many of its
// identifier's first digits (at least 4) as tell it from every other.
void nameUnnamedSessions(ClassReading& reading) {
    std::vector<std::string_view> ids;
    for (std::size_t i = 0; i < reading.tallies.size(); ++i) {
        if (reading.tallies[i].unnamed) {
            ids.push_back(reading.into.sessions[i].id);
        }
    }
    std::sort(ids.begin(), ids.end());
    const auto common = [](std::string_view a, std::string_view b) {
        return static_cast<std::size_t>(
            std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    };
    for (std::size_t i = 0; i < reading.tallies.size(); ++i) {
        if (!reading.tallies[i].unnamed) {
            continue;
        }
        Session& session = reading.into.sessions[i];
        const auto at = std::lower_bound(ids.begin(), ids.end(), std::string_view(session.id));
        std::size_t digits = 4;
        if (at != ids.begin()) {
            digits = std::max(digits, common(*(at - 1), session.id) + 1);
        }
        if (at + 1 != ids.end()) {
            digits = std::max(digits, common(*(at + 1), session.id) + 1);
        }
        session.pupil = "Sense nom (" + session.id.substr(0, digits) + "\u2026)";
    }
}

} // namespace

std::optional<double> Estimation::seconds() const {
    if (!checks.front().t || !checks.back().t) {
        return std::nullopt;
    }
    return *checks.back().t - *checks.front().t;
}

ClassLog readClassLog(std::span<const LogText> logs) {
    ClassLog classLog;
    ClassReading reading{classLog, {}};
    for (const LogText& log : logs) {
        classLog.logs.push_back(log.name);
        LogFileReader(log, reading).read();
    }
    keepOneCopyOfEachSession(reading);
    nameUnnamedSessions(reading);
    return classLog;
}

std::string logStem(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    std::string stem = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::size_t dot = stem.find_last_of('.');
    if (dot != std::string::npos && dot > 0) {
        stem.erase(dot);
    }
    return stem.empty() ? name : stem;
}

std::string submissionFolderPupil(const std::string& folder) {
    const std::size_t underscore = folder.find('_');
    if (underscore == std::string::npos || underscore == 0) {
        return {};
    }
    std::string pupil = folder.substr(0, underscore);
    if (pupil.find_first_not_of(' ') == std::string::npos) {
        return {};
    }
    return pupil;
}

std::string skippedLineMessage(const SkippedLine& skipped) {
    std::string why;
    switch (skipped.reason) {
    case SkippedLine::Reason::NotJson:
        why = "not JSON";
        break;
    case SkippedLine::Reason::CutOff:
        why = "cut off at the end of the log";
        break;
    case SkippedLine::Reason::NotAnEvent:
        why = "not an event (a JSON object with \"event\")";
        break;
    case SkippedLine::Reason::UnknownEvent:
        why = "unknown event " + skipped.detail;
        break;
    case SkippedLine::Reason::MissingField:
        why = skipped.event + " without " + skipped.detail;
        break;
    case SkippedLine::Reason::BadField:
        why = skipped.event + " with a bad " + skipped.detail;
        break;
    case SkippedLine::Reason::NoCase:
        why = skipped.event + " outside a case";
        break;
    case SkippedLine::Reason::TooLong:
        why = "longer than 16 KiB, not read";
        break;
    }
    return skipped.file + ":" + std::to_string(skipped.line) + ": skipped: " + why;
}

} // namespace zq
