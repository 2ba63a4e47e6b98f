#pragma once
// Checks every report of the program against what the pupil did and against
// the verdicts worked out independently from the frequencies of the case.

#include "model/PupilEvents.h"
#include "soak/Pupil.h"
#include "soak/Tally.h"

#include <functional>
#include <string>
#include <vector>

namespace zq::soak {

class Referee : public PupilEvents {
  public:
    Referee(Pupil& pupil, Tally& tally, std::vector<std::string>& failures,
            std::function<void(long cases)> onCase)
        : pupil_(pupil), tally_(tally), failures_(failures), onCase_(std::move(onCase)) {}

    void caseChosen(std::string_view source, std::optional<int> example,
                    const FrequencyTable& table) override;
    void estimateChecked(const EstimateCheck& check) override;
    void caseAbandoned() override { tally_.add("events", "case abandoned"); }
    void programQuit() override { tally_.add("events", "program quit"); }

  private:
    void fail(const std::string& what);

    Pupil& pupil_;
    Tally& tally_;
    std::vector<std::string>& failures_;
    std::function<void(long)> onCase_;
    FrequencyTable table_;
    bool haveCase_ = false;
};

} // namespace zq::soak
