#include "app/EventLog.h"

#include "platform/MessageText.h"
#include "platform/headless/DisplayState.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <system_error>

namespace zq {
namespace {

// The path with its links and dots resolved as far as it exists.
std::string resolved(const std::string& path) {
    std::error_code error;
    const std::filesystem::path p = std::filesystem::weakly_canonical(path, error);
    return error ? std::string() : p.string();
}

} // namespace

EventLog::EventLog(const std::string& path, std::ostream& err) : path_(path), err_(err) {
    constexpr int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC;
    // Made exclusively first, so that the run knows whether the file is its own.
    fd_ = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    created_ = fd_ >= 0;
    if (fd_ < 0 && errno == EEXIST) {
        fd_ = ::open(path.c_str(), flags);
    }
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        const int error = errno;
        if (fd_ >= 0) {
            ::close(fd_);
        }
        throw std::runtime_error("cannot write log file " + messageText(path) + ": " +
                                 std::strerror(error));
    }
    device_ = st.st_dev;
    inode_ = st.st_ino;
    resolvedPath_ = resolved(path);
}

EventLog::~EventLog() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool EventLog::isFile(const std::string& path) const {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        return st.st_dev == device_ && st.st_ino == inode_;
    }
    return !resolvedPath_.empty() && resolved(path) == resolvedPath_;
}

void EventLog::discardIfUnused() {
    struct stat st {};
    if (created_ && !written_ && ::fstat(fd_, &st) == 0 && st.st_size == 0 && isFile(path_)) {
        ::unlink(path_.c_str());
    }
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
    written_ = true;
    if (error == 0) {
        return;
    }
    if (done > 0 && start >= 0) {
        // A half line would not parse: the log ends with its last whole line.
        static_cast<void>(::ftruncate(fd_, start));
    }
    failed_ = true;
    err_ << "zeltoraquimbavest: cannot write log file " << messageText(path_) << ": "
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
