#include "app/PupilName.h"

#include "platform/Cp437.h"

namespace zq {

std::optional<std::string> pupilNameProblem(std::string_view name) {
    int characters = 0;
    bool visible = false;
    for (std::size_t i = 0; i < name.size();) {
        const std::optional<char32_t> cp = nextUtf8Character(name, i);
        if (!cp) {
            return "the pupil's name is not valid UTF-8 text";
        }
        if (*cp < 0x20 || (*cp >= 0x7F && *cp < 0xA0)) {
            return "the pupil's name holds a control character";
        }
        visible = visible || (*cp != ' ' && *cp != 0xA0);
        ++characters;
    }
    if (!visible) {
        return "the pupil's name is empty";
    }
    if (characters > longestPupilName) {
        return "the pupil's name is longer than " + std::to_string(longestPupilName) +
               " characters";
    }
    return std::nullopt;
}

} // namespace zq
