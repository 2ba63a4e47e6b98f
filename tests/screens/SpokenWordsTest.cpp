// The screens' words as a screen reader says them.
#include "screens/SpokenWords.h"

#include <gtest/gtest.h>

#include <string>

namespace zq {
namespace {

TEST(SpokenWords, SaysEachFormAsMeantAndLeavesTheRestAsShown) {
    struct Case {
        const char* shown;
        const char* spoken;
    };
    const Case cases[] = {
        // Spaced titles, old spellings, a word cut at a row's end.
        {"ZELTORAQUIMBAVEST O P C I O N S 1. Fer un altre cas",
         "ZELTORAQUIMBAVEST OPCIONS 1. Fer un altre cas"},
        {"Z E L T O R A Q U I M B A V E S T", "ZELTORAQUIMBAVEST"},
        {"de freqÜències. La distribució de frequències",
         "de freqüències. La distribució de freqüències"},
        {"Una il.lustració gràfica", "Una il·lustració gràfica"},
        {"quan hom cre- gui que", "quan hom cregui que"},
        {"NUMERACIO DELS EXEMPLES", "NUMERACIÓ DELS EXEMPLES"},
        {"Acabar l'execucio del programa. Opcio escollida (1,2,3,4)?",
         "Acabar l'execució del programa. Opció escollida (1,2,3,4)?"},
        // Only whole words: the right spellings and longer words stay.
        {"Opció Opcional execucions NUMERACIONS", "Opció Opcional execucions NUMERACIONS"},
        // Decimal points of numbers; the other points stay.
        {"Estimació: 6.75 MITJANA=7.43", "Estimació: 6,75 MITJANA=7,43"},
        {"X = 1: .5 X = 2: -.5 X = 3: 14", "X = 1: 0,5 X = 2: -0,5 X = 3: 14"},
        {"1. Amb valors. F 3. F9,F10 = Acabar (1-14)?",
         "1. Amb valors. F 3. F9,F10 = Acabar (1-14)?"},
        {".5", "0,5"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spokenWords(c.shown), c.spoken) << c.shown;
    }
}

TEST(SpokenWords, EveryPairSaysSomethingElseAndIsSaidAsItsSpokenForm) {
    for (const SpokenForm& form : spokenForms()) {
        EXPECT_NE(form.shown, form.spoken);
        EXPECT_EQ(spokenWords(form.shown), std::string(form.spoken)) << form.shown;
        EXPECT_EQ(spokenWords(form.spoken), std::string(form.spoken))
            << "a spoken form is said as it is: " << form.spoken;
    }
}

} // namespace
} // namespace zq
