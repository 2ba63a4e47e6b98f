#include "report/ClassLog.h"

#include <nlohmann/json.hpp>

#include <string_view>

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
        return take<double>(name, needed, [](const json& v) { return v.is_number(); });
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
    std::optional<std::array<double, 10>> frequencies() {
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
            if (!(*it)[i].is_number()) {
                note(bad_, "frequencies");
                return std::nullopt;
            }
            values[i] = (*it)[i].get<double>();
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

// Reads the lines of one log into the class's sessions.
class LogFileReader {
  public:
    LogFileReader(const LogText& log, ClassLog& into) : log_(log), into_(into) {}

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
            if (line.find_first_not_of(" \t") != std::string_view::npos) {
                readLine(line, number, whole);
            }
        }
    }

  private:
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
        bool taken = false;
        if (kind == "start") {
            taken = start(fields);
        } else if (kind == "case") {
            taken = newCase(fields);
        } else if (kind == "estimate") {
            taken = estimate(fields, number);
        } else if (kind == "abandon" || kind == "quit") {
            taken = leaveCase(fields, kind == "abandon");
        } else {
            skip(number, SkippedLine::Reason::UnknownEvent, "", jsonQuoted(kind));
            return;
        }
        if (taken) {
            ++into_.events;
        } else if (!fields.missing().empty()) {
            skip(number, SkippedLine::Reason::MissingField, kind, fields.missing());
        } else if (!fields.wrong().empty()) {
            skip(number, SkippedLine::Reason::BadField, kind, fields.wrong());
        }
    }

    bool start(EventFields& fields) {
        const auto pupil = fields.nameOrNull("pupil");
        const auto time = fields.text("time", false);
        const auto id = fields.text("session", false);
        fields.number("t", false);
        if (!fields.missing().empty() || !fields.wrong().empty()) {
            return false;
        }
        const bool named = pupil && pupil->find_first_not_of(" \t") != std::string::npos;
        openSession(true, named ? *pupil : unnamedPupil(), time.value_or(""));
        into_.sessions.back().id = id.value_or("");
        return true;
    }

    bool newCase(EventFields& fields) {
        const auto source = fields.text("source", true);
        const auto frequencies = fields.frequencies();
        const auto example = fields.integer("example", false);
        const auto t = fields.number("t", false);
        // A case line that cannot be read ends the case before it all the same,
        // so that its checks are not taken for that one's.
        caseOpen_ = false;
        if (!fields.missing().empty() || !fields.wrong().empty()) {
            return false;
        }
        Session& session = currentSession();
        LoggedCase logged;
        logged.source = *source;
        if (example) {
            logged.example = static_cast<int>(*example);
        }
        logged.frequencies = *frequencies;
        logged.t = t;
        session.cases.push_back(std::move(logged));
        caseOpen_ = true;
        return true;
    }

    bool estimate(EventFields& fields, int number) {
        const auto pass = fields.integer("pass", true);
        const auto target = fields.text("target", true);
        const auto estimate = fields.number("estimate", true);
        const auto value = fields.number("value", true);
        const auto accepted = fields.boolean("accepted");
        fields.number("arrowColumn", false);
        const auto t = fields.number("t", false);
        if (pass && *pass != 1 && *pass != 2) {
            fields.bad("pass");
        }
        if (target && *target != "MITJANA" && *target != "MEDIANA") {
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
        if (!fields.missing().empty() || !fields.wrong().empty()) {
            return false;
        }
        if (!caseOpen_) {
            skip(number, SkippedLine::Reason::NoCase, "estimate");
            return false;
        }
        LoggedCase& logged = currentSession().cases.back();
        const ReportTarget which = *target == "MITJANA" ? ReportTarget::Mean : ReportTarget::Median;
        const int passNumber = static_cast<int>(*pass);
        if (logged.estimations.empty() || logged.estimations.back().pass != passNumber ||
            logged.estimations.back().target != which || logged.estimations.back().accepted()) {
            logged.estimations.push_back(Estimation{passNumber, which, {}, false});
        }
        logged.estimations.back().checks.push_back(LoggedCheck{*estimate, *value, *accepted, t});
        return true;
    }

    bool leaveCase(EventFields& fields, bool abandon) {
        fields.number("t", false);
        if (!fields.wrong().empty()) {
            return false;
        }
        Session& session = currentSession();
        if (abandon && caseOpen_ && !session.cases.back().estimations.empty() &&
            !session.cases.back().estimations.back().accepted()) {
            session.cases.back().estimations.back().abandoned = true;
        }
        caseOpen_ = false;
        return true;
    }

    // The session the events go to; a log written before sessions had start
    // lines is one session without times.
    Session& currentSession() {
        if (!sessionOpen_) {
            openSession(false, unnamedPupil(), "");
        }
        return into_.sessions.back();
    }

    // A session that names no pupil is the folder's pupil, else the file's.
    std::string unnamedPupil() const {
        return log_.pupil.empty() ? logStem(log_.name) : log_.pupil;
    }

    void openSession(bool timed, std::string pupil, std::string time) {
        Session session;
        session.file = log_.name;
        session.number = ++sessionsInFile_;
        session.pupil = std::move(pupil);
        session.timed = timed;
        session.startTime = std::move(time);
        into_.sessions.push_back(std::move(session));
        sessionOpen_ = true;
        caseOpen_ = false;
    }

    void skip(int line, SkippedLine::Reason reason, std::string event = "",
              std::string detail = "") {
        into_.skipped.push_back(
            SkippedLine{log_.name, line, reason, std::move(event), std::move(detail)});
    }

    const LogText& log_;
    ClassLog& into_;
    int sessionsInFile_ = 0;
    bool sessionOpen_ = false;
    bool caseOpen_ = false;
};

} // namespace

std::optional<double> Estimation::seconds() const {
    if (!checks.front().t || !checks.back().t) {
        return std::nullopt;
    }
    return *checks.back().t - *checks.front().t;
}

ClassLog readClassLog(std::span<const LogText> logs) {
    ClassLog classLog;
    for (const LogText& log : logs) {
        classLog.logs.push_back(log.name);
        LogFileReader(log, classLog).read();
    }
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
    }
    return skipped.file + ":" + std::to_string(skipped.line) + ": skipped: " + why;
}

} // namespace zq
