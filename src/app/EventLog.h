#pragma once

#include "model/PupilEvents.h"

#include <sys/types.h>

#include <iosfwd>
#include <string>

namespace zq {

// Appends one JSON object a line for each event of the pupil's work. A line is
// written whole or not at all: when the file takes no more, what part of a
// line went in is cut off again, the program says once that the log stopped,
// and the lesson goes on without it.
class EventLog : public PupilEvents {
  public:
    // Opens the file for appending, making it if need be. Throws
    // std::runtime_error naming the path when the file cannot be opened.
    EventLog(const std::string& path, std::ostream& err);
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Whether `path` names the log's own file, under this name or another.
    bool isFile(const std::string& path) const;
    // Removes the file again when this run made it and wrote nothing in it:
    // for a run that ends before it starts.
    void discardIfUnused();

    void caseChosen(std::string_view source, std::optional<int> example,
                    const FrequencyTable& table) override;
    void estimateChecked(const EstimateCheck& check) override;
    void caseAbandoned() override;
    void programQuit() override;

  private:
    void writeLine(const std::string& line);

    int fd_ = -1;
    std::string path_;
    std::ostream& err_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::string resolvedPath_;
    bool created_ = false;
    bool written_ = false;
    bool failed_ = false;
};

} // namespace zq
