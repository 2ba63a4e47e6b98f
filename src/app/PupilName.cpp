#include "app/PupilName.h"

#include "platform/Cp437.h"

namespace zq {
namespace {

bool inRange(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

bool isControl(char32_t c) {
    return c < 0x20 || inRange(c, 0x7F, 0x9F) || c == 0x2028 || c == 0x2029;
}

bool isBidirectionalControl(char32_t c) {
    return inRange(c, 0x202A, 0x202E) || inRange(c, 0x2066, 0x2069);
}

// Blanks, and characters that show nothing of their own: joiners, marks of
// direction, fillers, variation selectors, tags.
bool showsNothing(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0xAD || c == 0x34F || c == 0x61C ||
           inRange(c, 0x115F, 0x1160) || c == 0x1680 || inRange(c, 0x17B4, 0x17B5) ||
           inRange(c, 0x180B, 0x180F) || inRange(c, 0x2000, 0x200F) || c == 0x202F ||
           inRange(c, 0x205F, 0x2064) || inRange(c, 0x206A, 0x206F) || c == 0x2800 || c == 0x3000 ||
           c == 0x3164 || inRange(c, 0xFE00, 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
           inRange(c, 0x1D173, 0x1D17A) || inRange(c, 0xE0000, 0xE0FFF);
}

} // namespace

std::optional<PupilNameFault> pupilNameFault(std::string_view name) {
    int characters = 0;
    bool visible = false;
    for (std::size_t i = 0; i < name.size();) {
        const std::optional<char32_t> c = nextUtf8Character(name, i);
        if (!c) {
            return PupilNameFault::NotUtf8;
        }
        if (isControl(*c)) {
            return PupilNameFault::Control;
        }
        if (isBidirectionalControl(*c)) {
            return PupilNameFault::Bidirectional;
        }
        visible = visible || !showsNothing(*c);
        ++characters;
    }
    if (characters > longestPupilName) {
        return PupilNameFault::TooLong;
    }
    if (!visible) {
        return PupilNameFault::Invisible;
    }
    return std::nullopt;
}

std::string pupilNameFaultText(PupilNameFault fault) {
    switch (fault) {
    case PupilNameFault::NotUtf8:
        return "the pupil's name is not valid UTF-8 text";
    case PupilNameFault::Control:
        return "the pupil's name holds a control character (a tab or a line break)";
    case PupilNameFault::Bidirectional:
        return "the pupil's name holds a bidirectional control character (U+202A to U+202E, "
               "U+2066 to U+2069)";
    case PupilNameFault::TooLong:
        return "the pupil's name is longer than " + std::to_string(longestPupilName) +
               " characters";
    case PupilNameFault::Invisible:
        break;
    }
    return "the pupil's name is empty or has no visible character";
}

std::optional<std::string> pupilNameProblem(std::string_view name) {
    const std::optional<PupilNameFault> fault = pupilNameFault(name);
    if (!fault) {
        return std::nullopt;
    }
    return pupilNameFaultText(*fault);
}

const char* pupilNameFaultKey(PupilNameFault fault) {
    switch (fault) {
    case PupilNameFault::NotUtf8:
        return "utf8";
    case PupilNameFault::Control:
        return "control";
    case PupilNameFault::Bidirectional:
        return "bidirectional";
    case PupilNameFault::TooLong:
        return "long";
    case PupilNameFault::Invisible:
        break;
    }
    return "invisible";
}

} // namespace zq
