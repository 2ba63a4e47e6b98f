#pragma once
// A seeded random pupil that plays the program through its front end: it looks
// at what the display shows, picks keys for that screen (the right ones mostly,
// wrong ones, F9 and F10 now and then) and keeps track of what the program
// should report: the source and table of each case, the beeps of refused
// answers, the pass, target and arrow column of each check.

#include "model/FrequencyTable.h"
#include "model/TargetChoice.h"
#include "platform/FrontEnd.h"
#include "soak/ScreenReader.h"
#include "soak/Tally.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zq::soak {

struct ExpectedCase {
    std::string source; // "typed", "random", "example", "random-example"
    std::optional<int> example;
    std::optional<FrequencyTable> table; // as typed, or as the example holds it
    int beeps = 0;                       // refused answers since the source menu
};

struct ExpectedCheck {
    int pass = 1;
    EstimateTarget target = EstimateTarget::Mean;
    float arrowColumn = 0;
};

class Pupil : public FrontEnd {
  public:
    Pupil(std::uint64_t seed, long caseGoal, Tally& tally, std::vector<std::string>& failures);

    void present(const Display& display) override { shown_ = &display; }
    std::optional<KeyEvent> takeKey() override;
    void waitUntil(Clock::time_point deadline, bool) override { now_ = std::max(now_, deadline); }
    Clock::time_point now() override { return now_; }
    void beep() override { ++beeps_; }

    // A new run of the program: from its title again.
    void startRun();
    long cases() const { return cases_; }
    bool done() const { return cases_ >= caseGoal_; }

    // For the referee.
    const ExpectedCase& expectedCase() const { return expectedCase_; }
    int beepsSinceSourceMenu() const { return beeps_ - beepsAtSourceMenu_; }
    ExpectedCheck expectedCheck() const { return {pass_, currentTarget(), arrowColumn_}; }
    void caseBegan(const FrequencyTable& table);
    void checkJudged(bool accepted);

  private:
    struct Step {
        std::optional<KeyEvent> key; // none: the poll finds no key
        std::function<void()> effect = {};
    };
    using Plan = std::deque<Step>;

    Plan planFor(const Seen& seen);
    Plan planTitle();
    Plan planPage();
    Plan planSourceMenu();
    Plan planField(int field);
    Plan planExampleList();
    Plan planTargetQuestion();
    Plan planShowOtherQuestion();
    Plan planSweep();
    Plan planPause();
    Plan planAdjust();
    Plan planResultMenu();
    Plan planClosingMenu();
    // Sometimes puts F9 or F10 at a random place of the plan, dropping the rest.
    void interrupt(Plan& plan, Screen screen);
    // Puts up to `most` keys that the screen ignores at random places.
    template <typename Ignored> void sprinkleWrongKeys(Plan& plan, int most, Ignored ignored);

    void noteScreen(const Seen& seen);
    void typeText(Plan& plan, std::string_view text);
    EstimateTarget currentTarget() const;
    const std::vector<float>& acceptedColumns() const;
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    void fail(const std::string& what);

    ScreenReader reader_;
    std::mt19937_64 random_;
    long caseGoal_;
    Tally& tally_;
    std::vector<std::string>& failures_;
    const Display* shown_ = nullptr;
    Clock::time_point now_{};

    Plan plan_;
    Seen planSeen_;
    Seen lastSeen_;
    bool titleShown_ = false;
    long pollsWithoutCase_ = 0;

    // What the pupil knows of the case in hand.
    long cases_ = 0;
    int beeps_ = 0;
    int beepsAtSourceMenu_ = 0;
    ExpectedCase expectedCase_;
    std::array<float, 10> typed_{};
    bool zeroRow_ = false;  // this row is typed as ten zeros
    bool smallRow_ = false; // this row is typed in tenths, its total near 1
    bool tallRow_ = false;  // this row is typed with frequencies 9..14
    FrequencyTable table_;
    std::vector<float> acceptedMean_, acceptedMedian_;
    EstimateTarget chosenTarget_ = EstimateTarget::Mean;
    int pass_ = 1;
    bool closingMenuDue_ = false; // the other parameter was shown or estimated
    bool valueShown_ = false;
    float arrowColumn_ = 0;
    int failedChecks_ = 0;
};

} // namespace zq::soak
