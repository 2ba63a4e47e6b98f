#pragma once
// What the program reports of the pupil's work, for a teacher's log.

#include "model/FrequencyTable.h"
#include "model/TargetChoice.h"

#include <optional>
#include <string_view>

namespace zq {

struct EstimateCheck {
    int pass = 1;
    EstimateTarget target = EstimateTarget::Mean;
    float arrowColumn = 0;
    float estimate = 0;
    float value = 0;
    bool accepted = false;
};

class PupilEvents {
  public:
    virtual ~PupilEvents() = default;
    // source: "typed", "random", "example" or "random-example".
    virtual void caseChosen(std::string_view source, std::optional<int> example,
                            const FrequencyTable& table) = 0;
    // A case from a teacher's set: also the example's name, UTF-8 as the set
    // has it. A sink that keeps no names takes it as any other case.
    virtual void namedCaseChosen(std::string_view source, int example, std::string_view name,
                                 const FrequencyTable& table) {
        (void)name;
        caseChosen(source, example, table);
    }
    virtual void estimateChecked(const EstimateCheck& check) = 0;
    virtual void caseAbandoned() = 0;
    virtual void programQuit() = 0;
};

// Reports nothing.
class NoPupilEvents : public PupilEvents {
  public:
    void caseChosen(std::string_view, std::optional<int>, const FrequencyTable&) override {}
    void estimateChecked(const EstimateCheck&) override {}
    void caseAbandoned() override {}
    void programQuit() override {}
};

} // namespace zq
