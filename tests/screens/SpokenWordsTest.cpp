// The screens' words as a screen reader says them, in each language.
#include "screens/SpokenWords.h"

#include <gtest/gtest.h>

#include <string>

namespace zq {
namespace {

// One text as the screen has it and the words expected for it; the same shown text may have
// another result in another language.
struct Said {
    Language language;
    const char* shown;
    const char* spoken;
};

TEST(SpokenWords, SaysEachFormAsMeantAndLeavesTheRestAsShown) {
    // A number without a leading zero gains one in each of the three languages, and Catalan and
    // Spanish then take a comma: -.5 becomes -0,5 in Catalan but -0.5 in English. A point with no
    // digit after it, as in "F 3. F9", is not a decimal point and stays.
    const Said cases[] = {
        // Spaced titles, old spellings, a word cut at a row's end.
        {Language::ca, "ZELTORAQUIMBAVEST O P C I O N S 1. Fer un altre cas",
         "ZELTORAQUIMBAVEST OPCIONS 1. Fer un altre cas"},
        {Language::ca, "Z E L T O R A Q U I M B A V E S T", "ZELTORAQUIMBAVEST"},
        {Language::ca, "ZELTORAQUIMBAVEST NUMERACIO DELS EXEMPLES Entreu",
         "ZELTORAQUIMBAVEST NUMERACIÓ DELS EXEMPLES Entreu"},
        {Language::ca, "4. Acabar l'execucio del programa. Opcio escollida (1,2,3,4)?",
         "4. Acabar l'execució del programa. Opció escollida (1,2,3,4)?"},
        {Language::es, "ZELTORAQUIMBAVEST O P C I O N E S 1. Hacer otro caso",
         "ZELTORAQUIMBAVEST OPCIONES 1. Hacer otro caso"},
        {Language::es, "NUMERACION DE LOS EJEMPLOS", "NUMERACIÓN DE LOS EJEMPLOS"},
        {Language::en, "ZELTORAQUIMBAVEST O P T I O N S 1. Do another case",
         "ZELTORAQUIMBAVEST OPTIONS 1. Do another case"},
        // Only whole words: a form inside a longer word stays.
        {Language::ca, "XO P C I O N S", "XO P C I O N S"},
        {Language::ca, "NUMERACIO DELS EXEMPLESX", "NUMERACIO DELS EXEMPLESX"},
        // Another language's forms are not this one's.
        {Language::en, "O P C I O N S", "O P C I O N S"},
        // Decimal points of numbers as the language writes them; the other
        // points stay.
        {Language::ca, "Estimació: 6.75 MITJANA=7.43", "Estimació: 6,75 MITJANA=7,43"},
        {Language::es, "Estimación: 6.75 MEDIA=7.43", "Estimación: 6,75 MEDIA=7,43"},
        {Language::en, "Estimate: 6.75 MEAN=7.43", "Estimate: 6.75 MEAN=7.43"},
        {Language::ca, "X = 1: .5 X = 2: -.5 X = 3: 14", "X = 1: 0,5 X = 2: -0,5 X = 3: 14"},
        {Language::en, "X = 1: .5 X = 2: -.5 X = 3: 14", "X = 1: 0.5 X = 2: -0.5 X = 3: 14"},
        {Language::ca, "1. Amb valors. F 3. F9,F10 = Acabar (1-14)?",
         "1. Amb valors. F 3. F9,F10 = Acabar (1-14)?"},
        {Language::es, ".5", "0,5"},
        {Language::en, ".5", "0.5"},
        {Language::en, "", ""},
    };
    for (const Said& c : cases) {
        const SpokenWords said(Catalogue::of(c.language));
        // The language and the shown text are printed on failure, since the loop alone would not
        // tell which row failed.
        EXPECT_EQ(said(c.shown), c.spoken) << languageCode(c.language) << ": " << c.shown;
    }
}

TEST(SpokenWords, EveryPairSaysSomethingElseAndIsSaidAsItsSpokenForm) {
    for (const Language language : allLanguages) {
        const SpokenWords said(Catalogue::of(language));
        // Without this an empty list would pass, as the loop below would check nothing.
        ASSERT_FALSE(said.forms().empty()) << languageCode(language);
        for (const SpokenForm& form : said.forms()) {
            EXPECT_NE(form.shown, form.spoken);
            EXPECT_EQ(form.shown.find("  "), std::string::npos) << "blanks single: " << form.shown;
            // Run through the whole replacement, not just looked up, so a pair spoilt by another
            // pair of the same language fails here.
            EXPECT_EQ(said(form.shown), form.spoken)
                << languageCode(language) << ": " << form.shown;
            // Saying a text twice must change nothing more: OPCIONS, once made from the spaced
            // title, may not match a further form.
            EXPECT_EQ(said(form.spoken), form.spoken)
                << "a spoken form is said as it is: " << form.spoken;
        }
    }
}

} // namespace
} // namespace zq
