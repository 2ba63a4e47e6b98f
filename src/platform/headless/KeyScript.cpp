#include "platform/headless/KeyScript.h"

#include "platform/Cp437.h"

#include <array>
#include <charconv>
#include <utility>

namespace zq {
namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

constexpr std::array<std::pair<std::string_view, int>, 10> extendedNames = {{
    {"left", scan::left},
    {"right", scan::right},
    {"up", scan::up},
    {"down", scan::down},
    {"home", scan::home},
    {"end", scan::end},
    {"pgup", scan::pageUp},
    {"pgdn", scan::pageDown},
    {"ins", scan::insert},
    {"del", scan::del},
}};

constexpr std::array<std::pair<std::string_view, char>, 5> plainNames = {{
    {"space", ' '},
    {"enter", '\r'},
    {"backspace", '\b'},
    {"esc", '\x1b'},
    {"tab", '\t'},
}};

std::optional<KeyEvent> functionKey(std::string_view name) {
    if (name.size() < 2 || name[0] != 'f') {
        return std::nullopt;
    }
    int n = 0;
    const auto digits = name.substr(1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc{} || end != digits.data() + digits.size() || n < 1 || n > 12 ||
        digits[0] == '0') {
        return std::nullopt;
    }
    if (n == 9 || n == 10) {
        return KeyEvent::function(n);
    }
    if (n <= 8) {
        return KeyEvent::extended(scan::f1 + n - 1);
    }
    return KeyEvent::extended(n == 11 ? scan::f11 : scan::f12);
}

void parseToken(std::string_view token, std::vector<ScriptItem>& items, std::string_view where,
                int index) {
    const auto fail = [&](std::string_view why) {
        throw KeyScriptError(std::string(where) + ", token " + std::to_string(index) + " \"" +
                             std::string(token) + "\": " + std::string(why));
    };
    const std::string name = lowered(token);
    const auto colon = token.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        const std::string verb = lowered(token.substr(0, colon));
        const std::string_view argument = token.substr(colon + 1);
        if (verb == "type") {
            const auto text = utf8ToCp437(argument);
            if (!text || argument.empty()) {
                fail("type: needs text the PC keyboard can type");
            }
            for (const char c : *text) {
                items.emplace_back(KeyEvent::key(std::string(1, c)));
            }
            return;
        }
        if (verb == "idle") {
            long n = -1;
            const auto [end, ec] =
                std::from_chars(argument.data(), argument.data() + argument.size(), n);
            if (argument.empty() || ec != std::errc{} || end != argument.data() + argument.size() ||
                n < 0) {
                fail("idle: needs a whole number of polls");
            }
            items.emplace_back(IdlePolls{n});
            return;
        }
        if (verb == "snap" || verb == "state") {
            if (argument.empty()) {
                fail("needs a file name");
            }
            if (verb == "snap") {
                items.emplace_back(SnapshotRequest{std::string(argument)});
            } else {
                items.emplace_back(StateRequest{std::string(argument)});
            }
            return;
        }
    }
    for (const auto& [keyName, code] : plainNames) {
        if (name == keyName) {
            items.emplace_back(KeyEvent::key(std::string(1, code)));
            return;
        }
    }
    for (const auto& [keyName, scanCode] : extendedNames) {
        if (name == keyName) {
            items.emplace_back(KeyEvent::extended(scanCode));
            return;
        }
    }
    if (const auto f = functionKey(name)) {
        items.emplace_back(*f);
        return;
    }
    // A single printable character stands for itself.
    const auto code = utf8ToCp437(token);
    if (code && code->size() == 1 && static_cast<unsigned char>((*code)[0]) > 32) {
        items.emplace_back(KeyEvent::key(*code));
        return;
    }
    fail("unknown key token");
}

} // namespace

std::vector<ScriptItem> parseKeyScript(std::string_view script, std::string_view where) {
    std::vector<ScriptItem> items;
    std::size_t i = 0;
    int index = 0;
    while (i < script.size()) {
        while (i < script.size() && isBlank(script[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < script.size() && !isBlank(script[i])) {
            ++i;
        }
        if (i > start) {
            ++index;
            parseToken(script.substr(start, i - start), items, where, index);
        }
    }
    return items;
}

} // namespace zq
