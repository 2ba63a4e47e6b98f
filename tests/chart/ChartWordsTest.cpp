#include "chart/ChartWords.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(ChartWords, GraphicTextReadsAsTheGlyphFontShowsIt) {
    struct Case {
        const char* cp437;
        const char* words;
    };
    const Case cases[] = {
        {"ESTIMACI\xE0 DE LA MEDIANA", "ESTIMACIÓ DE LA MEDIANA"},
        {"Aproximaci\xa2 correcta!", "Aproximació correcta!"},
        {"\xd8\xb7\xd6\xe3\xe0\xe9\xb5\xd4", "ÏÀÍÒÓÚÁÈ"},
        {"\xa8Qu\x82?", "¿Qué?"},
        {"MITJANA=5.25", "MITJANA=5.25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(graphicTextWords(c.cp437), c.words) << c.words;
    }
}

TEST(ChartWords, BarsListEveryValueWithItsFrequencyAsTheProgramWritesNumbers) {
    FrequencyTable table;
    table[1] = 14;
    table[2] = 0.5f;
    table[10] = 3;
    EXPECT_EQ(barWords(table), "X = 1: 14 X = 2: .5 X = 3: 0 X = 4: 0 X = 5: 0 X = 6: 0 "
                               "X = 7: 0 X = 8: 0 X = 9: 0 X = 10: 3");
}

} // namespace
} // namespace zq
