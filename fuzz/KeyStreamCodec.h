#pragma once
// The byte code of the key-stream fuzzer. Byte 0 seeds the random generator;
// every later byte is one item of the stream the keyboard delivers:
//
//   00-9F  an ordinary key, ordinaryKeys[b % 32]
//   A0-EF  an extended key, extendedKeys[(b - A0) % 20]
//   F0-F3  F9            F4     F10
//   F5-F7  the next byte as a one-character key (0 gives nothing)
//   F8-FE  a run of next byte + 1 polls that find no key
//   FF     a run of (next byte + 1) * 64 polls that find no key
//
// Most byte values decode to a key the program reads somewhere, so a mutation
// seldom turns a road into noise. The short idle runs stop the arrow anywhere
// on its sweep; the rare long ones sit out the title's 10000 polls.

#include "platform/KeyEvent.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace zq::fuzz {

inline constexpr std::array<char, 32> ordinaryKeys = {
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'S', 's', 'N', 'n', ' ', ' ',
    ' ', 13,  13,  8,   27,  9,   '.', '-', '+', 'a', 'x', 'E', 'Y', ',', 'e', 'b'};

inline constexpr std::array<int, 20> extendedKeys = {
    scan::home,   scan::left,   scan::right,    scan::up,     scan::down,
    scan::end,    scan::pageUp, scan::pageDown, scan::insert, scan::del,
    scan::f1,     scan::f1 + 1, scan::f1 + 2,   scan::f1 + 3, scan::f1 + 4,
    scan::f1 + 5, scan::f1 + 6, scan::f1 + 7,   scan::f11,    scan::f12};

inline constexpr std::uint8_t firstExtended = 0xA0;
inline constexpr std::uint8_t firstF9 = 0xF0;
inline constexpr std::uint8_t f10Code = 0xF4;
inline constexpr std::uint8_t rawKeyCode = 0xF5;
inline constexpr std::uint8_t firstIdle = 0xF8;
inline constexpr std::uint8_t longIdle = 0xFF;
inline constexpr long longIdleUnit = 64;

struct IdleRun {
    long polls = 0;
};

using StreamItem = std::variant<KeyEvent, IdleRun>;

// Reads the items one at a time, so that a long input costs no allocation.
class KeyStreamDecoder {
  public:
    explicit KeyStreamDecoder(std::span<const std::uint8_t> items) : bytes_(items) {}

    // The next item; nothing once the bytes are used up.
    std::optional<StreamItem> next() {
        while (position_ < bytes_.size()) {
            const std::uint8_t b = bytes_[position_++];
            if (b < firstExtended) {
                return KeyEvent::key(std::string(1, ordinaryKeys[b % ordinaryKeys.size()]));
            }
            if (b < firstF9) {
                return KeyEvent::extended(extendedKeys[static_cast<std::size_t>(b - firstExtended) %
                                                       extendedKeys.size()]);
            }
            if (b < f10Code) {
                return KeyEvent::function(9);
            }
            if (b == f10Code) {
                return KeyEvent::function(10);
            }
            if (b < firstIdle) {
                const std::optional<std::uint8_t> raw = argument();
                if (raw && *raw != 0) {
                    return KeyEvent::key(std::string(1, static_cast<char>(*raw)));
                }
                continue;
            }
            const long count = argument().value_or(0) + 1;
            return IdleRun{b == longIdle ? count * longIdleUnit : count};
        }
        return std::nullopt;
    }

  private:
    std::optional<std::uint8_t> argument() {
        if (position_ >= bytes_.size()) {
            return std::nullopt;
        }
        return bytes_[position_++];
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// The inverse, for the seed corpus: appends the bytes of one item.
inline void encodeItem(const StreamItem& item, std::vector<std::uint8_t>& out) {
    if (const auto* idle = std::get_if<IdleRun>(&item)) {
        long left = idle->polls;
        while (left >= 256) {
            const long units = std::min(left / longIdleUnit, 256L);
            out.push_back(longIdle);
            out.push_back(static_cast<std::uint8_t>(units - 1));
            left -= units * longIdleUnit;
        }
        while (left > 0) {
            const long polls = std::min(left, 256L);
            out.push_back(firstIdle);
            out.push_back(static_cast<std::uint8_t>(polls - 1));
            left -= polls;
        }
        return;
    }
    const KeyEvent& key = std::get<KeyEvent>(item);
    if (key.kind == KeyEvent::Kind::FunctionKey) {
        out.push_back(key.functionKey == 10 ? f10Code : firstF9);
        return;
    }
    if (key.text.size() == 2) {
        for (std::size_t i = 0; i < extendedKeys.size(); ++i) {
            if (extendedKeys[i] == static_cast<std::uint8_t>(key.text[1])) {
                out.push_back(static_cast<std::uint8_t>(firstExtended + i));
                return;
            }
        }
        return; // no byte stands for it; the roads never need one
    }
    for (std::size_t i = 0; i < ordinaryKeys.size(); ++i) {
        if (ordinaryKeys[i] == key.text[0]) {
            out.push_back(static_cast<std::uint8_t>(i));
            return;
        }
    }
    out.push_back(rawKeyCode);
    out.push_back(static_cast<std::uint8_t>(key.text[0]));
}

} // namespace zq::fuzz
