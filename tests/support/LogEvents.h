#pragma once
// Reading back what the program wrote: a text's lines, and a log's events
// (one JSON object a line) with their names in order.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace zq::test {

inline std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<nlohmann::json> logEventsOfText(const std::string& text) {
    std::vector<nlohmann::json> events;
    for (const std::string& line : textLines(text)) {
        events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

inline std::vector<nlohmann::json> logEvents(const std::filesystem::path& log) {
    std::ifstream in(log, std::ios::binary);
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

// Each run draws its session's identifier afresh, so a log compared with
// another leaves it out of every line, as it leaves out the times.
inline std::string withoutSession(const std::string& line) {
    static const std::regex session(R"re(,"session":"[0-9a-f]{16}")re");
    return std::regex_replace(line, session, "", std::regex_constants::format_first_only);
}

inline std::vector<std::string> withoutSessions(const std::vector<std::string>& lines) {
    std::vector<std::string> plain;
    for (const std::string& line : lines) {
        plain.push_back(withoutSession(line));
    }
    return plain;
}

inline std::vector<nlohmann::json> withoutSessions(std::vector<nlohmann::json> events) {
    for (nlohmann::json& e : events) {
        e.erase("session");
    }
    return events;
}

inline std::vector<std::string> eventNames(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> names;
    for (const nlohmann::json& e : events) {
        names.push_back(e["event"]);
    }
    return names;
}

} // namespace zq::test
