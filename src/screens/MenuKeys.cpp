#include "screens/MenuKeys.h"

#include <algorithm>

namespace zq {

std::string waitForMenuKey(Machine& machine, std::initializer_list<std::string_view> answers) {
    for (;;) {
        std::string key = machine.readKey();
        if (!key.empty() && std::find(answers.begin(), answers.end(), key) != answers.end()) {
            return key;
        }
    }
}

} // namespace zq
