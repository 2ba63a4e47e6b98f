#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

// The keys of a field where a number is typed: the ten digits, then the others.
inline std::vector<std::string> numberKeys(std::initializer_list<std::string_view> others) {
    std::vector<std::string> keys;
    for (char digit = '0'; digit <= '9'; ++digit) {
        keys.emplace_back(1, digit);
    }
    keys.insert(keys.end(), others.begin(), others.end());
    return keys;
}

} // namespace zq
