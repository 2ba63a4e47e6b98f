#pragma once
// Key scripts: the list of tokens that drives a headless run.

#include "platform/KeyEvent.h"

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

// A token that is not in the table, with the token and its place.
class KeyScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses a whole script (UTF-8 text, tokens separated by white space); `where`
// names its origin in error messages. type:TEXT becomes one key per character.
std::vector<ScriptItem> parseKeyScript(std::string_view script, std::string_view where);

} // namespace zq
