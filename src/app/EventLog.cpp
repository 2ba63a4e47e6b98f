#include "app/EventLog.h"

#include "app/JsonNumber.h"
#include "platform/MessageText.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace zq {
namespace {

// Seconds to the millisecond, in the shortest text: 3.425, 3.4, 0.
std::string secondsText(Clock::duration elapsed) {
    const long long ms =
        std::chrono::round<std::chrono::milliseconds>(std::max(elapsed, Clock::duration::zero()))
            .count();
    std::string text = std::to_string(ms / 1000);
    if (const long long fraction = ms % 1000; fraction != 0) {
        std::array<char, 8> digits{};
        std::snprintf(digits.data(), digits.size(), ".%03lld", fraction);
        text += digits.data();
        while (text.back() == '0') {
            text.pop_back();
        }
    }
    return text;
}

// Whether the file ends in the middle of a line.
bool endsWithinALine(const std::string& path, int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) {
        return false;
    }
    // The log itself is open for appending only.
    const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char last = '\n';
    const bool read = reader >= 0 && ::pread(reader, &last, 1, st.st_size - 1) == 1;
    if (reader >= 0) {
        ::close(reader);
    }
    return read && last != '\n';
}

} // namespace

std::string isoLocalTime(std::time_t when) {
    std::tm local{};
    std::array<char, 40> text{};
    if (localtime_r(&when, &local) == nullptr ||
        std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S%z", &local) == 0) {
        return "";
    }
    // strftime writes the offset as +0100; ISO 8601's extended form is +01:00.
    const std::string_view written(text.data());
    if (written.size() <= 5 ||
        (written[written.size() - 5] != '+' && written[written.size() - 5] != '-')) {
        return std::string(written);
    }
    std::string iso(written.substr(0, written.size() - 2));
    iso += ':';
    iso += written.substr(written.size() - 2);
    return iso;
}

EventLog::EventLog(const std::string& path, LogClock clock, const LogSession& session)
    : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666)),
      path_(path), clock_(std::move(clock)) {
    if (fd_ < 0) {
        throw std::runtime_error("cannot write log file " + messageText(path) + ": " +
                                 std::strerror(errno));
    }
    // A log whose last line a program ended by force left unfinished: the new
    // session starts on a line of its own, not glued to that one.
    if (endsWithinALine(path, fd_)) {
        writeLine("");
    }
    start_ = clock_();
    nlohmann::ordered_json line;
    line["event"] = "start";
    line["time"] = session.time;
    line["version"] = session.version;
    line["pupil"] =
        session.pupil ? nlohmann::ordered_json(*session.pupil) : nlohmann::ordered_json(nullptr);
    writeEvent(line.dump());
}

void EventLog::writeEvent(const std::string& json) {
    // The object's text ends in its closing brace; "t" goes just before it, its
    // number written here so that it always shows exactly the milliseconds.
    writeLine(json.substr(0, json.size() - 1) + ",\"t\":" + secondsText(clock_() - start_) + "}");
}

EventLog::~EventLog() {
    ::close(fd_);
}

void EventLog::writeLine(const std::string& line) {
    if (failed_) {
        return;
    }
    const std::string text = line + "\n";
    // Where the line starts, so that a part of it can be cut off again.
    const off_t start = ::lseek(fd_, 0, SEEK_END);
    std::size_t done = 0;
    int error = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            error = n < 0 ? errno : EIO;
            break;
        }
    }
    if (error == 0) {
        return;
    }
    if (done > 0 && start >= 0) {
        // A half line would not parse: the log ends with its last whole line.
        static_cast<void>(::ftruncate(fd_, start));
    }
    failed_ = true;
    std::cerr << "zeltoraquimbavest: cannot write log file " << messageText(path_) << ": "
              << std::strerror(error) << "; the log stops here, the lesson goes on without it\n";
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
    writeEvent(line.dump());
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
    writeEvent(line.dump());
}

void EventLog::caseAbandoned() {
    writeEvent(R"({"event":"abandon"})");
}

void EventLog::programQuit() {
    writeEvent(R"({"event":"quit"})");
}

} // namespace zq
