// The rule for a pupil's name, which the command line and the page share: what
// a teacher can read in the report, and nothing that hides or turns text round.
#include "app/PupilName.h"

#include <gtest/gtest.h>

#include <set>

namespace zq {
namespace {

std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct NameCase {
    std::string name;
    std::optional<PupilNameFault> fault;
};

TEST(PupilName, TakesVisibleTextAndRefusesWhatHidesOrTurnsIt) {
    const NameCase cases[] = {
        {"Anna", std::nullopt},
        {"Núria Puigdomènech i Sala", std::nullopt},
        {"Jean-Luc O'Neil", std::nullopt},
        {"محمد", std::nullopt},
        // Joiners and marks inside a name that shows something are its own.
        {"\U0001F469\u200D\U0001F467 Anna", std::nullopt},
        {"Mehr\u200Cdad", std::nullopt},
        {"\u05D3\u05E0\u05D4\u200F", std::nullopt},
        {repeated("\u00e0", 64), std::nullopt},
        {repeated("\U0001F600", 64), std::nullopt},
        {repeated("a", 65), PupilNameFault::TooLong},
        {repeated("\u00e0", 65), PupilNameFault::TooLong},
        {"Anna\tRiera", PupilNameFault::Control},
        {"Anna\nRiera", PupilNameFault::Control},
        {"Anna\x1b[31m", PupilNameFault::Control},
        {"Anna\x7f", PupilNameFault::Control},
        {"Anna\u0085Riera", PupilNameFault::Control},
        {"Anna\u2028Riera", PupilNameFault::Control},
        {"Anna\u202Eaniru", PupilNameFault::Bidirectional},
        {"\u202AAnna\u202C", PupilNameFault::Bidirectional},
        {"\u2066Anna\u2069", PupilNameFault::Bidirectional},
        {"Anna\u2068", PupilNameFault::Bidirectional},
        {"", PupilNameFault::Invisible},
        {" \u00a0 ", PupilNameFault::Invisible},
        {"\u200B", PupilNameFault::Invisible},
        {"\u200B\u200C\u200D\u2060\uFEFF", PupilNameFault::Invisible},
        {"\u3000\u3164\u2800", PupilNameFault::Invisible},
        {"\U000E0041\U000E0042", PupilNameFault::Invisible},
        {"Ann\xe0", PupilNameFault::NotUtf8},
        {"\xc0\xaf", PupilNameFault::NotUtf8},
        {"\xed\xa0\x80", PupilNameFault::NotUtf8}, // a lone surrogate
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(pupilNameFault(c.name), c.fault) << c.name;
        // The command line's message says the same, and only for a fault.
        EXPECT_EQ(pupilNameProblem(c.name).has_value(), c.fault.has_value()) << c.name;
    }
}

TEST(PupilName, EachFaultHasItsOwnKeyForThePage) {
    const PupilNameFault faults[] = {PupilNameFault::NotUtf8, PupilNameFault::Control,
                                     PupilNameFault::Bidirectional, PupilNameFault::TooLong,
                                     PupilNameFault::Invisible};
    std::set<std::string> keys;
    for (const PupilNameFault fault : faults) {
        keys.insert(pupilNameFaultKey(fault));
    }
    EXPECT_EQ(keys,
              (std::set<std::string>{"utf8", "control", "bidirectional", "long", "invisible"}));
}

} // namespace
} // namespace zq
