#pragma once

#include <string_view>

namespace zq {

// A text as the screen shows it (UTF-8) and as a screen reader should say it.
struct SpokenPair {
    std::string_view shown;
    std::string_view spoken;
};

} // namespace zq
