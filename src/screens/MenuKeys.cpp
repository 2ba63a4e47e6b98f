#include "screens/MenuKeys.h"

#include <algorithm>

namespace zq {
namespace {

template <typename Answers> std::string waitForAnswer(Machine& machine, const Answers& answers) {
    for (;;) {
        std::string key = machine.readKey();
        if (!key.empty() && std::find(answers.begin(), answers.end(), key) != answers.end()) {
            return key;
        }
    }
}

} // namespace

std::string waitForMenuKey(Machine& machine, std::initializer_list<std::string_view> answers) {
    return waitForAnswer(machine, answers);
}

std::string waitForMenuKey(Machine& machine, std::span<const std::string> answers) {
    return waitForAnswer(machine, answers);
}

} // namespace zq
