// The lesson page's verdict on a set: the reader's own refusal with its line,
// or every distribution with the statistics the chart works out.
#include "app/ExampleSetCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zq {
namespace {

TEST(ExampleSetCheck, AGoodSetGivesEachDistributionWithItsMeanAndMedian) {
    const auto checked = nlohmann::json::parse(exampleSetCheck("# 2n B\n"
                                                               "Famílies de 2n B\n"
                                                               "Germans;0;8;9;4;2;1;0;0;0;0\n"
                                                               "Mig;0;0;0;0;1;1;0;0;0;0\n"));
    EXPECT_EQ(checked["ok"], true);
    EXPECT_EQ(checked["title"], "Famílies de 2n B");
    ASSERT_EQ(checked["examples"].size(), 2U);
    const auto& first = checked["examples"][0];
    EXPECT_EQ(first["name"], "Germans");
    EXPECT_EQ(first["frequencies"], nlohmann::json({0, 8, 9, 4, 2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(first["total"], 24);
    // 75 / 24 = 3.125 rounded half up to two decimals; the median interpolated in
    // class 3 (cumulative 8 below, 9 in it, half 12).
    EXPECT_FLOAT_EQ(first["mean"].get<float>(), 3.13F);
    EXPECT_FLOAT_EQ(first["median"].get<float>(), 3.0F + 4.0F / 9.0F - 0.5F);
    // A class that ends exactly at half hands over to the next non-empty one.
    EXPECT_FLOAT_EQ(checked["examples"][1]["median"].get<float>(), 5.5F);
}

TEST(ExampleSetCheck, ABadSetGivesTheReadersLineAndReason) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"Títol\nA;1;2;3\n", 2, "numbers"},
        {"Títol\nA;1;1;1;1;1;1;1;1;1;1\nB;0;0;0;0;0;0;0;0;0;0\n", 3, "total"},
        {"# res\n", 0, ""},
    };
    for (const Case& c : cases) {
        const auto checked = nlohmann::json::parse(exampleSetCheck(c.text));
        EXPECT_EQ(checked["ok"], false) << c.text;
        if (c.line > 0) {
            EXPECT_EQ(checked["line"], c.line) << c.text;
        }
        EXPECT_NE(checked["reason"].get<std::string>().find(c.reason), std::string::npos)
            << checked.dump();
    }
}

} // namespace
} // namespace zq
