#pragma once
// The scripted front end: keys come from a key script, the clock is virtual
// (pacing costs no time), and the script can ask for snapshots of the screen
// and of the program state.

#include "platform/FrontEnd.h"
#include "platform/headless/KeyScript.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zq {

// The script ran out while the program still wanted keys.
class ScriptEnded : public std::runtime_error {
  public:
    ScriptEnded() : std::runtime_error("key script ended") {}
};

// A snapshot or state file could not be written.
class SnapshotError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class HeadlessFrontEnd : public FrontEnd {
  public:
    explicit HeadlessFrontEnd(std::vector<ScriptItem> script);
    // Reads the script's items as the polls reach them.
    explicit HeadlessFrontEnd(KeyScriptReader script);

    // The program state for state:FILE, as a JSON text.
    void setStateSource(std::function<std::string()> source) { stateSource_ = std::move(source); }

    void present(const Display& display) override { display_ = &display; }
    std::optional<KeyEvent> takeKey() override;
    void waitUntil(Clock::time_point deadline, bool wakeOnInput) override;
    Clock::time_point now() override { return now_; }
    void beep() override {}

    long pollCount() const { return polls_; }
    bool scriptFinished() const;

  private:
    std::optional<ScriptItem> nextItem();
    void carryOut(const SnapshotRequest& request) const;
    void carryOut(const StateRequest& request) const;

    std::optional<KeyScriptReader> reader_;
    std::vector<ScriptItem> script_;
    std::size_t next_ = 0;
    long idleLeft_ = 0;
    long polls_ = 0;
    Clock::time_point now_{};
    const Display* display_ = nullptr;
    std::function<std::string()> stateSource_;
};

} // namespace zq
