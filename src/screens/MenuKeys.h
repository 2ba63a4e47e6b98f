#pragma once
// The key waits of the menus: the keyboard is polled until one of the answers
// arrives; every other key is read and dropped without echo or tone.

#include "platform/Machine.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace zq {

// Returns the first key whose text is exactly one of the answers.
std::string waitForMenuKey(Machine& machine, std::initializer_list<std::string_view> answers);
std::string waitForMenuKey(Machine& machine, std::span<const std::string> answers);

} // namespace zq
