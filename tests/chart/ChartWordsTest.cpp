#include "chart/ChartWords.h"
#include "support/Lessons.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(ChartWords, BarsListEveryValueWithItsFrequencyAsTheProgramWritesNumbers) {
    FrequencyTable table;
    table[1] = 14;
    table[2] = 0.5f;
    table[10] = 3;
    EXPECT_EQ(barWords(test::catalanLesson, table),
              "X = 1: 14 X = 2: .5 X = 3: 0 X = 4: 0 X = 5: 0 X = 6: 0 "
              "X = 7: 0 X = 8: 0 X = 9: 0 X = 10: 3");
}

} // namespace
} // namespace zq
