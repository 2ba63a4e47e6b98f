#include "platform/headless/KeyScript.h"

#include "platform/Cp437.h"
#include "platform/MessageText.h"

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

} // namespace

KeyScriptReader::KeyScriptReader(std::string text, std::string where)
    : owned_(std::move(text)), where_(std::move(where)) {}

KeyScriptReader KeyScriptReader::over(std::string_view text, std::string where) {
    KeyScriptReader reader({}, std::move(where));
    reader.owned_.reset();
    reader.borrowed_ = text;
    return reader;
}

KeyScriptError KeyScriptReader::errorAtToken(std::string_view why) const {
    return KeyScriptError(messageText(where_) + ", token " + std::to_string(tokenNumber_) + " \"" +
                          messageText(token()) + "\": " + std::string(why));
}

std::optional<std::string_view> KeyScriptReader::nextToken() {
    const std::string_view all = text();
    while (position_ < all.size() && isBlank(all[position_])) {
        ++position_;
    }
    if (position_ >= all.size()) {
        return std::nullopt;
    }
    tokenStart_ = position_;
    while (position_ < all.size() && !isBlank(all[position_])) {
        ++position_;
    }
    ++tokenNumber_;
    tokenLength_ = position_ - tokenStart_;
    if (tokenLength_ > longestScriptToken) {
        throw errorAtToken("a token may be at most 64 KiB long");
    }
    return token();
}

bool KeyScriptReader::finished() const {
    if (typedNext_ < typed_.size()) {
        return false;
    }
    const std::string_view all = text();
    for (std::size_t i = position_; i < all.size(); ++i) {
        if (!isBlank(all[i])) {
            return false;
        }
    }
    return true;
}

std::optional<ScriptItem> KeyScriptReader::next() {
    for (;;) {
        if (typedNext_ < typed_.size()) {
            return KeyEvent::key(std::string(1, typed_[typedNext_++]));
        }
        const std::optional<std::string_view> token = nextToken();
        if (!token) {
            return std::nullopt;
        }
        if (std::optional<ScriptItem> item = itemOf(*token)) {
            return item;
        }
        // A type: token: its keys come from typed_.
    }
}

std::optional<ScriptItem> KeyScriptReader::itemOf(std::string_view token) {
    const std::string name = lowered(token);
    const auto colon = token.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        const std::string verb = lowered(token.substr(0, colon));
        const std::string_view argument = token.substr(colon + 1);
        if (verb == "type") {
            std::optional<std::string> text = utf8ToCp437(argument);
            if (!text || argument.empty()) {
                throw errorAtToken("type: needs text the PC keyboard can type");
            }
            typed_ = std::move(*text);
            typedNext_ = 0;
            return std::nullopt;
        }
        if (verb == "idle") {
            long n = -1;
            const auto [end, ec] =
                std::from_chars(argument.data(), argument.data() + argument.size(), n);
            if (argument.empty() || ec != std::errc{} || end != argument.data() + argument.size() ||
                n < 0 || n > mostIdlePolls) {
                throw errorAtToken("idle: needs a whole number of polls from 0 to " +
                                   std::to_string(mostIdlePolls));
            }
            return IdlePolls{n};
        }
        if (verb == "snap" || verb == "state") {
            if (argument.empty()) {
                throw errorAtToken("needs a file name");
            }
            if (verb == "snap") {
                return SnapshotRequest{std::string(argument)};
            }
            return StateRequest{std::string(argument)};
        }
    }
    for (const auto& [keyName, code] : plainNames) {
        if (name == keyName) {
            return KeyEvent::key(std::string(1, code));
        }
    }
    for (const auto& [keyName, scanCode] : extendedNames) {
        if (name == keyName) {
            return KeyEvent::extended(scanCode);
        }
    }
    if (const auto f = functionKey(name)) {
        return *f;
    }
    // A single printable character stands for itself.
    if (token.size() <= 4) {
        const auto code = utf8ToCp437(token);
        if (code && code->size() == 1 && static_cast<unsigned char>((*code)[0]) > 32) {
            return KeyEvent::key(*code);
        }
    }
    throw errorAtToken("unknown key token");
}

std::vector<ScriptItem> parseKeyScript(std::string_view script, std::string_view where) {
    KeyScriptReader reader = KeyScriptReader::over(script, std::string(where));
    std::vector<ScriptItem> items;
    while (std::optional<ScriptItem> item = reader.next()) {
        items.push_back(std::move(*item));
    }
    return items;
}

} // namespace zq
