#pragma once

#include "model/PupilEvents.h"

#include <cstdio>
#include <memory>
#include <string>

namespace zq {

// Appends one JSON object a line for each event of the pupil's work.
class EventLog : public PupilEvents {
  public:
    // Throws std::runtime_error naming the path when the file cannot be opened.
    explicit EventLog(const std::string& path);

    void caseChosen(std::string_view source, std::optional<int> example,
                    const FrequencyTable& table) override;
    void estimateChecked(const EstimateCheck& check) override;
    void caseAbandoned() override;
    void programQuit() override;

  private:
    void writeLine(const std::string& line);

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string path_;
    bool failed_ = false;
};

} // namespace zq
