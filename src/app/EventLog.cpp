#include "app/EventLog.h"

#include "app/JsonNumber.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace zq {

EventLog::EventLog(const std::string& path) : file_(std::fopen(path.c_str(), "a")), path_(path) {
    if (!file_) {
        throw std::runtime_error("cannot write log file " + path + ": " + std::strerror(errno));
    }
}

void EventLog::writeLine(const std::string& line) {
    if (failed_) {
        return;
    }
    const std::string text = line + "\n";
    // One write and a flush a line: a lesson cut short keeps every whole line.
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() ||
        std::fflush(file_.get()) != 0) {
        failed_ = true;
        std::cerr << "zeltoraquimbavest: cannot write log file " << path_ << ": "
                  << std::strerror(errno) << "; the lesson goes on without it\n";
    }
}

void EventLog::caseChosen(std::string_view source, std::optional<int> example,
                          const FrequencyTable& table) {
    nlohmann::ordered_json line;
    line["event"] = "case";
    line["source"] = std::string(source);
    if (example) {
        line["example"] = *example;
    }
    nlohmann::json frequencies = nlohmann::json::array();
    for (const float f : table.frequency) {
        frequencies.push_back(jsonNumber(f));
    }
    line["frequencies"] = frequencies;
    writeLine(line.dump());
}

void EventLog::estimateChecked(const EstimateCheck& check) {
    nlohmann::ordered_json line;
    line["event"] = "estimate";
    line["pass"] = check.pass;
    line["target"] = check.target == EstimateTarget::Mean ? meanName : medianName;
    line["arrowColumn"] = jsonNumber(check.arrowColumn);
    line["estimate"] = jsonNumber(check.estimate);
    line["value"] = jsonNumber(check.value);
    line["accepted"] = check.accepted;
    writeLine(line.dump());
}

void EventLog::caseAbandoned() {
    writeLine(R"({"event":"abandon"})");
}

void EventLog::programQuit() {
    writeLine(R"({"event":"quit"})");
}

} // namespace zq
