#include "soak/Pupil.h"

#include "soak/IndependentVerdict.h"
#include "support/ExampleTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace zq::soak {
namespace {

constexpr std::string_view sourceNames[] = {"typed", "random", "example", "random-example"};
constexpr float firstTip = 53;  // the tip's column at the first step of a sweep
constexpr int sweepSteps = 215; // positions of a pass
constexpr float leftEnd = 52, rightEnd = 268;

KeyEvent key(char c) {
    return KeyEvent::key(std::string(1, c));
}

// Every key a pupil can press, but for F9 and F10.
const std::vector<KeyEvent>& everyKey() {
    static const std::vector<KeyEvent> keys = [] {
        std::vector<KeyEvent> k;
        for (const char c : std::string_view("0123456789aSsNnxY .-\r\x1b\t\b")) {
            k.push_back(key(c));
        }
        for (const int code : {scan::home, scan::left, scan::right, scan::up, scan::down, scan::end,
                               scan::pageUp, scan::pageDown, scan::insert, scan::del, scan::f1,
                               scan::f1 + 4, scan::f1 + 7, scan::f11, scan::f12}) {
            k.push_back(KeyEvent::extended(code));
        }
        return k;
    }();
    return keys;
}

bool isExtended(const KeyEvent& k, int code) {
    return k.text.size() == 2 && static_cast<std::uint8_t>(k.text[1]) == code;
}

bool oneOf(const KeyEvent& k, std::string_view answers) {
    return k.text.size() == 1 && answers.find(k.text[0]) != std::string_view::npos;
}

// How often the pupil gives up a screen with F9, each time it comes to it.
double abandonChance(Screen screen) {
    switch (screen) {
    case Screen::Title:
        return 0.25;
    case Screen::InstructionPage:
        return 0.08;
    case Screen::ExampleList:
    case Screen::ClosingMenu:
        return 0.05;
    case Screen::FrequencyEntry:
        return 0.01; // for each of the ten fields
    default:
        return 0.03;
    }
}

} // namespace

Pupil::Pupil(std::uint64_t seed, long caseGoal, Tally& tally, std::vector<std::string>& failures)
    : random_(seed), caseGoal_(caseGoal), tally_(tally), failures_(failures) {}

void Pupil::fail(const std::string& what) {
    tally_.add("failures", "all");
    if (failures_.size() < 40) {
        failures_.push_back("case " + std::to_string(cases_) + ": " + what);
    }
}

void Pupil::startRun() {
    plan_.clear();
    planSeen_ = {};
    lastSeen_ = {};
    titleShown_ = false;
    shown_ = nullptr;
}

std::optional<KeyEvent> Pupil::takeKey() {
    if (shown_ == nullptr) {
        fail("a key poll before anything was shown");
        return KeyEvent::function(10);
    }
    const Seen seen = reader_.read(*shown_);
    noteScreen(seen);
    if (done()) {
        tally_.add("runs ended by", "F10 at the end of the soak");
        return KeyEvent::function(10);
    }
    if (++pollsWithoutCase_ > 500000) {
        fail("no new case for 500000 polls, on the " + std::string(screenName(seen.screen)));
        pollsWithoutCase_ = 0;
        plan_.clear();
        return KeyEvent::function(10);
    }
    if (!plan_.empty() && !(seen == planSeen_)) {
        fail("the " + std::string(screenName(seen.screen)) + " came while keys for the " +
             std::string(screenName(planSeen_.screen)) + " were still to be pressed");
        plan_.clear();
    }
    if (plan_.empty()) {
        planSeen_ = seen;
        plan_ = planFor(seen);
    }
    Step step = std::move(plan_.front());
    plan_.pop_front();
    if (step.effect) {
        step.effect();
    }
    if (step.key && step.key->kind == KeyEvent::Kind::FunctionKey) {
        tally_.add(step.key->functionKey == 9 ? "F9 pressed on" : "F10 pressed on",
                   std::string(screenName(seen.screen)));
    }
    return step.key;
}

void Pupil::noteScreen(const Seen& seen) {
    const bool entered =
        seen.screen != lastSeen_.screen ||
        (seen.screen == Screen::InstructionPage && seen.detail != lastSeen_.detail);
    lastSeen_ = seen;
    if (!entered) {
        return;
    }
    std::string name(screenName(seen.screen));
    if (seen.screen == Screen::InstructionPage) {
        name += " " + std::to_string(seen.detail);
    }
    if (seen.screen == Screen::Sweep && pass_ == 2) {
        name += " (pass 2)";
    }
    if (seen.screen == Screen::AcceptedPause && valueShown_) {
        name += " (value shown)";
    }
    tally_.add("screens reached", name);
    switch (seen.screen) {
    case Screen::Unknown:
        fail("a key poll on a screen the pupil does not know");
        break;
    case Screen::Title:
        if (titleShown_) {
            fail("the title came again in the same run");
        }
        titleShown_ = true;
        break;
    case Screen::Balance:
    case Screen::Hatching:
        if ((seen.screen == Screen::Balance) != (currentTarget() == EstimateTarget::Mean)) {
            fail("the " + name + " judged an estimate of the other parameter");
        }
        break;
    case Screen::ResultMenu:
    case Screen::ClosingMenu:
        if ((seen.screen == Screen::ClosingMenu) != closingMenuDue_) {
            fail("the " + name + " came, not the other menu");
        }
        break;
    default:
        break;
    }
}

Pupil::Plan Pupil::planFor(const Seen& seen) {
    Plan plan;
    switch (seen.screen) {
    case Screen::Title:
        plan = planTitle();
        break;
    case Screen::InstructionPage:
        plan = planPage();
        break;
    case Screen::SourceMenu:
        plan = planSourceMenu();
        break;
    case Screen::FrequencyEntry:
        plan = planField(seen.detail);
        break;
    case Screen::ExampleList:
        plan = planExampleList();
        break;
    case Screen::TargetQuestion:
        plan = planTargetQuestion();
        break;
    case Screen::ShowOtherQuestion:
        plan = planShowOtherQuestion();
        break;
    case Screen::Sweep:
        plan = planSweep();
        break;
    case Screen::Balance:
    case Screen::Hatching:
    case Screen::Vessels:
    case Screen::AcceptedPause:
        plan = planPause();
        break;
    case Screen::Adjust:
        plan = planAdjust();
        break;
    case Screen::ResultMenu:
        plan = planResultMenu();
        break;
    case Screen::ClosingMenu:
        plan = planClosingMenu();
        break;
    case Screen::Unknown:
        plan.push_back({});
        return plan; // look again at the next poll
    }
    interrupt(plan, seen.screen);
    return plan;
}

void Pupil::interrupt(Plan& plan, Screen screen) {
    const bool quit = chance(0.001);
    if (!quit && !chance(abandonChance(screen))) {
        return;
    }
    plan.resize(static_cast<std::size_t>(uniform(0, static_cast<int>(plan.size()) - 1)));
    plan.push_back({KeyEvent::function(quit ? 10 : 9)});
    if (quit) {
        tally_.add("runs ended by", "F10");
    }
}

template <typename Answer> void Pupil::sprinkleWrongKeys(Plan& plan, int most, Answer isAnswer) {
    const int count = chance(0.35) ? uniform(1, most) : 0;
    const auto& keys = everyKey();
    for (int i = 0; i < count; ++i) {
        KeyEvent wrong;
        do {
            wrong = keys[static_cast<std::size_t>(uniform(0, static_cast<int>(keys.size()) - 1))];
        } while (isAnswer(wrong));
        // Anywhere but after the plan's last key, which leaves the screen.
        const auto at = plan.begin() + uniform(0, static_cast<int>(plan.size()) - 1);
        plan.insert(at, {wrong});
        tally_.add("wrong keys", std::string(screenName(planSeen_.screen)));
    }
}

void Pupil::typeText(Plan& plan, std::string_view text) {
    for (const char c : text) {
        plan.push_back({key(c)});
    }
}

EstimateTarget Pupil::currentTarget() const {
    if (pass_ == 1) {
        return chosenTarget_;
    }
    return chosenTarget_ == EstimateTarget::Mean ? EstimateTarget::Median : EstimateTarget::Mean;
}

const std::vector<float>& Pupil::acceptedColumns() const {
    return currentTarget() == EstimateTarget::Mean ? acceptedMean_ : acceptedMedian_;
}

void Pupil::caseBegan(const FrequencyTable& table) {
    ++cases_;
    pollsWithoutCase_ = 0;
    table_ = table;
    acceptedMean_.clear();
    acceptedMedian_.clear();
    for (float c = leftEnd; c <= rightEnd; ++c) {
        if (verdict::meanAccepted(table, c)) {
            acceptedMean_.push_back(c);
        }
    }
    for (const int c : verdict::medianAcceptedColumns(table)) {
        acceptedMedian_.push_back(static_cast<float>(c));
    }
    if (acceptedMean_.empty()) {
        tally_.add("cases", "no column accepted for the mean");
    }
    if (acceptedMedian_.empty()) {
        tally_.add("cases", "no column accepted for the median");
    }
}

void Pupil::checkJudged(bool accepted) {
    failedChecks_ = accepted ? 0 : failedChecks_ + 1;
}

// --- the screens ----------------------------------------------------------------

Pupil::Plan Pupil::planTitle() {
    Plan plan;
    if (chance(0.1)) {
        // The title gives way by itself after its 10000 polls.
        plan.resize(10000);
        tally_.add("title", "left by itself");
        return plan;
    }
    plan.push_back({everyKey()[static_cast<std::size_t>(
        uniform(0, static_cast<int>(everyKey().size()) - 1))]});
    return plan;
}

Pupil::Plan Pupil::planPage() {
    Plan plan;
    const auto& keys = everyKey();
    plan.push_back(
        {chance(0.6)
             ? key(' ')
             : keys[static_cast<std::size_t>(uniform(0, static_cast<int>(keys.size()) - 1))]});
    return plan;
}

Pupil::Plan Pupil::planSourceMenu() {
    beepsAtSourceMenu_ = beeps_;
    expectedCase_ = {};
    const int choice = uniform(1, 4);
    Plan plan;
    plan.push_back({key(static_cast<char>('0' + choice)), [this, choice] {
                        expectedCase_.source = sourceNames[choice - 1];
                        tally_.add("options chosen", "source " + std::to_string(choice));
                    }});
    sprinkleWrongKeys(plan, 3, [](const KeyEvent& k) { return oneOf(k, "1234"); });
    return plan;
}

Pupil::Plan Pupil::planField(int field) {
    if (field == 1) {
        const double row = std::uniform_real_distribution(0.0, 1.0)(random_);
        zeroRow_ = row < 0.06;
        // Rows of tenths and the odd 1: totals near 1, on both sides of it.
        smallRow_ = row >= 0.06 && row < 0.16;
        // Totals above 114 overfill the vessels at two pixels a unit, so the
        // vessels are scaled down then; only tall rows reach such totals.
        tallRow_ = row > 0.85;
    }
    std::string text;
    std::optional<float> value; // none: refused
    const double r = std::uniform_real_distribution(0.0, 1.0)(random_);
    if (zeroRow_) {
        text = chance(0.5) ? "0" : "";
        value = 0;
    } else if (smallRow_) {
        if (r < 0.75) {
            value = 0; // Enter on an empty field
        } else if (r < 0.97) {
            text = "." + std::to_string(uniform(1, 9));
            value = std::strtof(text.c_str(), nullptr);
        } else {
            text = "1";
            value = 1;
        }
    } else if (tallRow_) {
        const int v = uniform(9, 14);
        text = std::to_string(v);
        value = static_cast<float>(v);
    } else if (r < 0.60) {
        const int v = uniform(0, 14);
        text = std::to_string(v);
        value = static_cast<float>(v);
    } else if (r < 0.63) {
        text = "137"; // the field holds two characters: the 7 is dropped
        value = 13;
    } else if (r < 0.72) {
        text = chance(0.5) ? std::to_string(uniform(15, 99)) : "-" + std::to_string(uniform(1, 9));
    } else if (r < 0.79) {
        text = ".5";
        value = 0.5f;
    } else if (r < 0.85) {
        text = chance(0.5) ? "ab" : "x";
        value = 0;
    } else if (r < 0.92) {
        const int d = uniform(0, 9);
        text = std::to_string(d) + "x";
        value = static_cast<float>(d);
    } else {
        value = 0; // Enter on an empty field
    }

    Plan plan;
    if (chance(0.05)) {
        plan.push_back({key('\b')}); // on an empty field: nothing happens
    }
    if (chance(0.15)) {
        plan.push_back({key(static_cast<char>('0' + uniform(0, 9)))});
        plan.push_back({key('\b')});
    }
    typeText(plan, text);
    plan.push_back({key('\r'), [this, field, value] {
                        if (!value) {
                            ++expectedCase_.beeps;
                            tally_.add("refused", "frequency out of 0..14");
                            return;
                        }
                        typed_[static_cast<std::size_t>(field - 1)] = *value;
                        if (field < 10) {
                            return;
                        }
                        // Summed in the order of the fields, as the entry sums them.
                        const float total = std::accumulate(typed_.begin(), typed_.end(), 0.0f);
                        if (total == 0) {
                            ++expectedCase_.beeps;
                            tally_.add("refused", "a row of ten zeros");
                            return;
                        }
                        if (total < 1) {
                            ++expectedCase_.beeps;
                            tally_.add("refused", "a row with a total below 1");
                            return;
                        }
                        if (total < 2) {
                            tally_.add("cases", "typed with a total from 1 to 2");
                        }
                        expectedCase_.table = FrequencyTable{typed_};
                        if (total > 114) {
                            tally_.add("cases", "typed with a total above 114");
                        }
                    }});
    return plan;
}

Pupil::Plan Pupil::planExampleList() {
    constexpr std::string_view refusals[] = {"0", "15", "", "2.5", "abc", "-3", "99"};
    Plan plan;
    if (chance(0.25)) {
        typeText(plan, refusals[uniform(0, 6)]);
        plan.push_back({key('\r'), [this] {
                            ++expectedCase_.beeps;
                            tally_.add("refused", "example number");
                        }});
        return plan;
    }
    const int n = uniform(1, 14);
    const double form = std::uniform_real_distribution(0.0, 1.0)(random_);
    if (chance(0.1)) {
        plan.push_back({key('9')});
        plan.push_back({key('\b')});
    }
    // A leading blank and trailing letters do not change the number read.
    typeText(plan, (form < 0.15 ? " " : "") + std::to_string(n) + (form > 0.85 ? "abc" : ""));
    plan.push_back({key('\r'), [this, n] {
                        expectedCase_.example = n;
                        expectedCase_.table = test::example(n);
                    }});
    return plan;
}

Pupil::Plan Pupil::planTargetQuestion() {
    const int choice = uniform(1, 2);
    Plan plan;
    plan.push_back({key(static_cast<char>('0' + choice)), [this, choice] {
                        chosenTarget_ = choice == 1 ? EstimateTarget::Mean : EstimateTarget::Median;
                        pass_ = 1;
                        tally_.add("options chosen", "target " + std::to_string(choice));
                    }});
    sprinkleWrongKeys(plan, 3, [](const KeyEvent& k) { return oneOf(k, "12"); });
    return plan;
}

Pupil::Plan Pupil::planShowOtherQuestion() {
    const char answer = "SsNn"[uniform(0, 3)];
    Plan plan;
    plan.push_back({key(answer), [this, answer] {
                        closingMenuDue_ = answer == 'S' || answer == 's';
                        valueShown_ = false;
                        tally_.add("options chosen", std::string("show other ") + answer);
                    }});
    sprinkleWrongKeys(plan, 2, [](const KeyEvent& k) { return oneOf(k, "SsNn"); });
    return plan;
}

Pupil::Plan Pupil::planSweep() {
    const std::vector<float>& accepted = acceptedColumns();
    int steps = uniform(0, sweepSteps - 1);
    if (!accepted.empty() && chance(0.7)) {
        // Aim at a column the pupil knows to be right, or close to one.
        float aim =
            accepted[static_cast<std::size_t>(uniform(0, static_cast<int>(accepted.size()) - 1))];
        if (chance(0.3)) {
            aim += static_cast<float>(uniform(-6, 6));
        }
        steps = static_cast<int>(std::clamp(aim, firstTip, firstTip + sweepSteps - 1) - firstTip);
    }
    if (chance(0.04)) {
        steps += sweepSteps; // a whole pass more: the arrow starts again at the left
    }
    Plan plan(static_cast<std::size_t>(steps));
    // Keys other than the space bar are read and thrown away, one a step.
    if (steps > 0 && chance(0.25)) {
        const auto& keys = everyKey();
        for (int i = uniform(1, 3); i > 0; --i) {
            KeyEvent wrong;
            do {
                wrong =
                    keys[static_cast<std::size_t>(uniform(0, static_cast<int>(keys.size()) - 1))];
            } while (wrong.text == " ");
            plan[static_cast<std::size_t>(uniform(0, steps - 1))].key = wrong;
            tally_.add("wrong keys", "sweep");
        }
    }
    plan.push_back({key(' '), [this, steps] {
                        arrowColumn_ = firstTip + static_cast<float>(steps % sweepSteps);
                        failedChecks_ = 0;
                    }});
    tally_.add("sweep", "steps", steps + 1);
    return plan;
}

Pupil::Plan Pupil::planPause() {
    Plan plan;
    plan.push_back({key(' ')});
    sprinkleWrongKeys(plan, 2, [](const KeyEvent& k) { return k.text == " "; });
    return plan;
}

Pupil::Plan Pupil::planAdjust() {
    Plan plan;
    const std::vector<float>& accepted = acceptedColumns();
    if (failedChecks_ >= 8 || (accepted.empty() && failedChecks_ >= 2)) {
        plan.push_back({KeyEvent::function(9)});
        tally_.add("gave up with F9", accepted.empty() ? "no column accepted" : "after 8 checks");
        return plan;
    }
    float aim = arrowColumn_;
    const double r = std::uniform_real_distribution(0.0, 1.0)(random_);
    if (!accepted.empty() && r < 0.75) {
        if (chance(0.7)) {
            const auto nearest =
                std::min_element(accepted.begin(), accepted.end(), [this](float a, float b) {
                    return std::fabs(a - arrowColumn_) < std::fabs(b - arrowColumn_);
                });
            aim = *nearest;
        } else {
            aim = accepted[static_cast<std::size_t>(
                uniform(0, static_cast<int>(accepted.size()) - 1))];
        }
    } else if (r < 0.80) {
        tally_.add("adjust", "checked again in the same place");
    } else if (r < 0.85) {
        aim = chance(0.5) ? leftEnd - 3 : rightEnd + 3; // held against an end
        tally_.add("adjust", "pushed past an end");
    } else {
        aim = arrowColumn_ + static_cast<float>(uniform(-25, 25));
    }
    const int moves = static_cast<int>(aim - arrowColumn_);
    const int d = moves < 0 ? -1 : 1;
    for (int i = 0; i < std::abs(moves); ++i) {
        plan.push_back({KeyEvent::extended(d < 0 ? scan::left : scan::right), [this, d] {
                            arrowColumn_ =
                                std::clamp(arrowColumn_ + static_cast<float>(d), leftEnd, rightEnd);
                        }});
    }
    plan.push_back({KeyEvent::extended(scan::home)});
    sprinkleWrongKeys(plan, 3, [](const KeyEvent& k) {
        return isExtended(k, scan::left) || isExtended(k, scan::right) || isExtended(k, scan::home);
    });
    tally_.add("adjust", "arrow moves", std::abs(moves));
    return plan;
}

Pupil::Plan Pupil::planResultMenu() {
    const double r = std::uniform_real_distribution(0.0, 1.0)(random_);
    const int choice = r < 0.35 ? 1 : r < 0.65 ? 2 : r < 0.95 ? 3 : 4;
    Plan plan;
    plan.push_back({key(static_cast<char>('0' + choice)), [this, choice] {
                        tally_.add("options chosen", "result menu " + std::to_string(choice));
                        if (choice == 1) {
                            pass_ = 2;
                            closingMenuDue_ = true;
                        } else if (choice == 2) {
                            valueShown_ = true;
                            closingMenuDue_ = true;
                        } else if (choice == 4) {
                            tally_.add("runs ended by", "result menu 4");
                        }
                    }});
    sprinkleWrongKeys(plan, 3, [](const KeyEvent& k) { return oneOf(k, "1234"); });
    return plan;
}

Pupil::Plan Pupil::planClosingMenu() {
    const int choice = chance(0.95) ? 1 : 2;
    Plan plan;
    plan.push_back({key(static_cast<char>('0' + choice)), [this, choice] {
                        tally_.add("options chosen", "closing menu " + std::to_string(choice));
                        if (choice == 2) {
                            tally_.add("runs ended by", "closing menu 2");
                        }
                    }});
    sprinkleWrongKeys(plan, 2, [](const KeyEvent& k) { return oneOf(k, "12"); });
    return plan;
}

} // namespace zq::soak
