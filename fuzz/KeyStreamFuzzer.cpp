// The whole program, from start-up, on a key stream decoded from the fuzzer's
// bytes. An input ends when its bytes are used up, when the program ends, or
// after a fixed number of polls, so that no input can hang the run. Any other
// exception, a sanitizer report, or a check the program reports that disagrees
// with the verdict worked out independently is a finding.

#include "KeyStreamCodec.h"

#include "app/Program.h"
#include "soak/IndependentVerdict.h"

#include <cstdio>
#include <cstdlib>

namespace zq::fuzz {
namespace {

constexpr long pollBudget = 20000;

// Thrown by the front end when the input is used up or its polls are spent.
struct InputSpent {};

class StreamFrontEnd : public FrontEnd {
  public:
    explicit StreamFrontEnd(std::span<const std::uint8_t> items) : decoder_(items) {}

    void present(const Display&) override {}
    std::optional<KeyEvent> takeKey() override {
        if (++polls_ > pollBudget) {
            throw InputSpent{};
        }
        if (idleLeft_ > 0) {
            --idleLeft_;
            return std::nullopt;
        }
        std::optional<StreamItem> item = decoder_.next();
        if (!item) {
            throw InputSpent{};
        }
        if (auto* key = std::get_if<KeyEvent>(&*item)) {
            return std::move(*key);
        }
        idleLeft_ = std::get<IdleRun>(*item).polls - 1;
        return std::nullopt;
    }
    void waitUntil(Clock::time_point deadline, bool) override { now_ = std::max(now_, deadline); }
    Clock::time_point now() override { return now_; }
    void beep() override {}

  private:
    KeyStreamDecoder decoder_;
    long polls_ = 0;
    long idleLeft_ = 0;
    Clock::time_point now_{};
};

[[noreturn]] void finding(const char* what, float a, float b) {
    std::fprintf(stderr, "finding: %s (%.9g, %.9g)\n", what, static_cast<double>(a),
                 static_cast<double>(b));
    std::abort();
}

// Checks every reported case and check against the program's own rules.
class CheckedEvents : public PupilEvents {
  public:
    void caseChosen(std::string_view, std::optional<int>, const FrequencyTable& table) override {
        for (int i = 1; i <= 10; ++i) {
            if (!(table[i] >= 0 && table[i] <= 14)) {
                finding("a frequency outside 0..14", static_cast<float>(i), table[i]);
            }
        }
        if (!(verdict::total(table) > 0)) {
            finding("a table of total 0", 0, verdict::total(table));
        }
        table_ = table;
        haveCase_ = true;
    }
    void estimateChecked(const EstimateCheck& check) override {
        if (!haveCase_) {
            finding("a check before any case", check.arrowColumn, 0);
        }
        const float c = check.arrowColumn;
        if (!(c >= 52 && c <= 268 && c == std::floor(c))) {
            finding("an arrow column off the axis", c, 0);
        }
        if (check.estimate != verdict::estimateAt(c)) {
            finding("an estimate not at the arrow", check.estimate, verdict::estimateAt(c));
        }
        const bool mean = check.target == EstimateTarget::Mean;
        const float value = mean ? verdict::mean(table_) : verdict::median(table_);
        if (check.value != value) {
            finding("a parameter value", check.value, value);
        }
        const bool accepted =
            mean ? verdict::meanAccepted(table_, c) : verdict::medianAccepted(table_, c);
        if (check.accepted != accepted) {
            finding(mean ? "a verdict of the balance" : "a verdict of the vessels", c,
                    check.accepted ? 1.0f : 0.0f);
        }
    }
    void caseAbandoned() override {}
    void programQuit() override {}

  private:
    FrequencyTable table_;
    bool haveCase_ = false;
};

void runProgram(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return;
    }
    StreamFrontEnd frontEnd(bytes.subspan(1));
    CheckedEvents events;
    RunOptions options;
    options.seed = bytes[0];
    try {
        runProgram(frontEnd, events, options);
    } catch (const InputSpent&) {
    }
}

} // namespace
} // namespace zq::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zq::fuzz::runProgram(std::span<const std::uint8_t>(data, size));
    return 0;
}
