#include "report/ReportText.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(ReportText, CsvNumbersHaveAPointAndAtMostSixDecimals) {
    const std::pair<double, const char*> cases[] = {{7, "7"},
                                                    {-0.25, "-0.25"},
                                                    {7.416667, "7.416667"},
                                                    {2 - 2.33, "-0.33"},
                                                    {9.8 - 3.425, "6.375"},
                                                    {1.0 / 3, "0.333333"},
                                                    {2.0 / 3, "0.666667"},
                                                    {-1e-9, "0"},
                                                    {0.0000026, "0.000003"},
                                                    {1234.5, "1234.5"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(csvNumber(value), text) << value;
    }
}

TEST(ReportText, CsvFieldsAreQuotedOnlyWhenTheyMustBe) {
    const std::pair<const char*, const char*> cases[] = {{"Anna", "Anna"},
                                                         {"Núria <b> & Co", "Núria <b> & Co"},
                                                         {"Riera, Anna", "\"Riera, Anna\""},
                                                         {"la \"petita\"", "\"la \"\"petita\"\"\""},
                                                         {"two\nlines", "\"two\nlines\""},
                                                         {"cr\r", "\"cr\r\""},
                                                         {"", ""}};
    for (const auto& [field, text] : cases) {
        EXPECT_EQ(csvField(field), text) << field;
    }
}

TEST(ReportText, HtmlTextIsEscaped) {
    EXPECT_EQ(htmlEscaped("<b title=\"x\">Anna & 'Pere'</b>"),
              "&lt;b title=&quot;x&quot;&gt;Anna &amp; &#39;Pere&#39;&lt;/b&gt;");
    EXPECT_EQ(htmlEscaped("Núria"), "Núria");
}

TEST(ReportText, CatalanNumbersHaveADecimalCommaAndAMinusSign) {
    EXPECT_EQ(catalanNumber(0.43, 2), "0,43");
    EXPECT_EQ(catalanNumber(0.5023808, 2), "0,50");
    EXPECT_EQ(catalanNumber(-0.5, 2), "\u22120,50");
    EXPECT_EQ(catalanNumber(-0.001, 2), "0,00");
    EXPECT_EQ(catalanNumber(1.5, 1, true), "1,5");
    EXPECT_EQ(catalanNumber(2, 1, true), "2");
    EXPECT_EQ(catalanNumber(-0.5, 1, true), "\u22120,5");
    EXPECT_EQ(catalanPercent(1, 6), "17\u00a0%");
    EXPECT_EQ(catalanPercent(1, 8), "13\u00a0%"); // 12.5 rounds up
    EXPECT_EQ(catalanPercent(2, 5), "40\u00a0%");
}

} // namespace
} // namespace zq
