#pragma once
// Key scripts: the list of tokens that drives a headless run.

#include "platform/KeyEvent.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zq {

struct IdlePolls {
    long count = 0;
    bool operator==(const IdlePolls&) const = default;
};
struct SnapshotRequest {
    std::string path;
    bool operator==(const SnapshotRequest&) const = default;
};
struct StateRequest {
    std::string path;
    bool operator==(const StateRequest&) const = default;
};

using ScriptItem = std::variant<KeyEvent, IdlePolls, SnapshotRequest, StateRequest>;

// The longest token a script may hold, and the most polls one idle: token may
// let pass (a thousand million: half a year of a window's sixty polls a second).
inline constexpr std::size_t longestScriptToken = 64 * 1024;
inline constexpr long mostIdlePolls = 1'000'000'000;

// A token that is not in the table, with the token and its place.
class KeyScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a script's items one at a time straight from its text (UTF-8, tokens
// separated by white space), so that a script of any length costs little more
// memory than the text itself. type:TEXT gives one key per character.
class KeyScriptReader {
  public:
    // `where` names the script's origin in error messages.
    KeyScriptReader(std::string text, std::string where);
    // Reads a text that outlives the reader, without a copy of it.
    static KeyScriptReader over(std::string_view text, std::string where);

    // The next item, or nothing at the end of the script. Throws
    // KeyScriptError at a token that is not in the table.
    std::optional<ScriptItem> next();
    // Whether the script holds no more items.
    bool finished() const;
    // The token the last item came from and its place (from 1), for messages.
    std::string_view token() const { return text().substr(tokenStart_, tokenLength_); }
    long tokenNumber() const { return tokenNumber_; }
    // An error at the last token, naming the script, the token and its place.
    KeyScriptError errorAtToken(std::string_view why) const;

  private:
    std::string_view text() const { return owned_ ? std::string_view(*owned_) : borrowed_; }
    // The next token's text, or nothing at the end.
    std::optional<std::string_view> nextToken();
    std::optional<ScriptItem> itemOf(std::string_view token);

    std::optional<std::string> owned_;
    std::string_view borrowed_;
    std::string where_;
    // Places in the text rather than views of it, which a move of a short
    // owned text would leave behind.
    std::size_t position_ = 0;
    std::size_t tokenStart_ = 0;
    std::size_t tokenLength_ = 0;
    long tokenNumber_ = 0;
    // The CP437 keys of a type: token still to be given, from typedNext_ on.
    std::string typed_;
    std::size_t typedNext_ = 0;
};

// Parses a whole script into its items; `where` names its origin in error
// messages.
std::vector<ScriptItem> parseKeyScript(std::string_view script, std::string_view where);

} // namespace zq
