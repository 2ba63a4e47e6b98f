#include "platform/headless/HeadlessFrontEnd.h"

#include "platform/MessageText.h"
#include "platform/headless/AtomicFile.h"
#include "platform/headless/PngImage.h"

#include <vector>

namespace zq {

HeadlessFrontEnd::HeadlessFrontEnd(std::vector<ScriptItem> script) : script_(std::move(script)) {}

HeadlessFrontEnd::HeadlessFrontEnd(KeyScriptReader script) : reader_(std::move(script)) {}

std::optional<ScriptItem> HeadlessFrontEnd::nextItem() {
    if (reader_) {
        return reader_->next();
    }
    if (next_ < script_.size()) {
        return script_[next_++];
    }
    return std::nullopt;
}

bool HeadlessFrontEnd::scriptFinished() const {
    const bool read = reader_ ? reader_->finished() : next_ >= script_.size();
    return read && idleLeft_ == 0;
}

std::optional<KeyEvent> HeadlessFrontEnd::takeKey() {
    ++polls_;
    if (idleLeft_ > 0) {
        --idleLeft_;
        return std::nullopt;
    }
    // Snapshots and idle runs are carried out when a poll reaches them, before
    // that poll returns.
    while (std::optional<ScriptItem> item = nextItem()) {
        if (auto* key = std::get_if<KeyEvent>(&*item)) {
            return std::move(*key);
        }
        if (const auto* idle = std::get_if<IdlePolls>(&*item)) {
            if (idle->count > 0) {
                idleLeft_ = idle->count - 1;
                return std::nullopt;
            }
        } else if (const auto* snap = std::get_if<SnapshotRequest>(&*item)) {
            carryOut(*snap);
        } else if (const auto* state = std::get_if<StateRequest>(&*item)) {
            carryOut(*state);
        }
    }
    throw ScriptEnded();
}

void HeadlessFrontEnd::waitUntil(Clock::time_point deadline, bool /*wakeOnInput*/) {
    if (deadline > now_) {
        now_ = deadline;
    }
}

void HeadlessFrontEnd::carryOut(const SnapshotRequest& request) const {
    if (display_ == nullptr) {
        throw SnapshotError("snap:" + messageText(request.path) + ": nothing is shown yet");
    }
    const int width = nativeWidth(*display_);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * 200));
    renderNative(*display_, pixels);
    const auto png = encodePng(width, 200, pixels);
    try {
        writeFileAtomically(request.path, png);
    } catch (const std::runtime_error& e) {
        throw SnapshotError(std::string("snap: ") + e.what());
    }
}

void HeadlessFrontEnd::carryOut(const StateRequest& request) const {
    const std::string text = stateSource_ ? stateSource_() : std::string("{}");
    try {
        writeFileAtomically(
            request.path,
            std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    } catch (const std::runtime_error& e) {
        throw SnapshotError(std::string("state: ") + e.what());
    }
}

} // namespace zq
