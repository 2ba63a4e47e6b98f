// A school's logs in one page: every pupil in the summary, each estimation's
// detail only up to a class's size, and a page that grows with the pupils by
// a small, fixed amount each.
#include "HtmlDocument.h"
#include "report/ReportHtml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zq {
namespace {

// `pupils` pupils, each with `sessions` sessions of two cases of example 12,
// the mean in 2 checks and the median in a second pass at once.
std::vector<LogText> school(int pupils, int sessions) {
    std::vector<LogText> logs;
    for (int p = 1; p <= pupils; ++p) {
        std::string text;
        for (int s = 0; s < sessions; ++s) {
            text += R"({"event":"start","time":"2026-03-0)" + std::to_string(2 + s) +
                    R"(T10:00:00+01:00","version":"1.0.0","pupil":"Alumne )" + std::to_string(p) +
                    R"(","t":0})"
                    "\n";
            for (int c = 0; c < 2; ++c) {
                text +=
                    R"({"event":"case","source":"random","frequencies":[1,2,3,4,5,6,7,8,9,10],"t":1})"
                    "\n"
                    R"({"event":"estimate","pass":1,"target":"MITJANA","arrowColumn":190,"estimate":6.75,"value":7,"accepted":false,"t":3})"
                    "\n"
                    R"({"event":"estimate","pass":1,"target":"MITJANA","arrowColumn":196,"estimate":7,"value":7,"accepted":true,"t":5})"
                    "\n"
                    R"({"event":"estimate","pass":2,"target":"MEDIANA","arrowColumn":206,"estimate":7.416667,"value":7.428571,"accepted":true,"t":8})"
                    "\n";
            }
            text += R"({"event":"quit","t":9})"
                    "\n";
        }
        logs.push_back({"alumne-" + std::to_string(p) + ".jsonl", text});
    }
    return logs;
}

std::size_t elements(const test::HtmlNode& node) {
    std::size_t n = node.tag.empty() ? 0 : 1;
    for (const test::HtmlNode& child : node.children) {
        n += elements(child);
    }
    return n;
}

struct Page {
    std::string html;
    test::HtmlParse parse;
    std::size_t detailSections = 0;
    std::size_t summaryRows = 0;
};

Page pageOf(int pupils, int sessions) {
    const std::vector<LogText> logs = school(pupils, sessions);
    Page page;
    page.html = reportHtml(readClassLog(logs));
    page.parse = test::parseHtml(page.html);
    page.parse.document.visit([&](const test::HtmlNode& n) {
        page.detailSections += n.tag == "section" && n.attribute("class") == "alumne";
        page.summaryRows += n.tag == "tr" && !n.all("th").empty() &&
                            n.all("th").front()->attribute("scope") == "row" &&
                            n.all("td").size() == 9;
    });
    return page;
}

TEST(SchoolPage, UpToSixtyPupilsEveryEstimationIsShown) {
    const Page page = pageOf(static_cast<int>(detailedPupils), 1);
    ASSERT_EQ(page.parse.error, "");
    EXPECT_EQ(page.detailSections, detailedPupils);
    EXPECT_EQ(page.summaryRows, detailedPupils);
    EXPECT_EQ(page.html.find("report --pupil"), std::string::npos);
}

TEST(SchoolPage, BeyondThePageSaysHowToSeeOnePupil) {
    const Page page = pageOf(static_cast<int>(detailedPupils) + 1, 1);
    ASSERT_EQ(page.parse.error, "");
    EXPECT_EQ(page.detailSections, 0u);
    EXPECT_EQ(page.summaryRows, detailedPupils + 1);
    EXPECT_NE(page.html.find("<code>zeltoraquimbavest report --pupil NOM</code>"),
              std::string::npos);
    EXPECT_NE(page.html.find("61 alumnes"), std::string::npos);
}

TEST(SchoolPage, GrowsByLittleForEachPupilAndNotWithTheirSessions) {
    // A tenth of the benchmark's school: a thousand pupils may take 10 MB and
    // 100,000 elements, so a pupil at most 10 kB and 100 elements.
    const Page few = pageOf(100, 2);
    const Page many = pageOf(200, 6);
    ASSERT_EQ(many.parse.error, "");
    const double bytes = static_cast<double>(many.html.size() - few.html.size()) / 100;
    const double added =
        static_cast<double>(elements(many.parse.document) - elements(few.parse.document)) / 100;
    EXPECT_LT(bytes, 10000) << bytes << " bytes a pupil";
    EXPECT_LT(added, 100) << added << " elements a pupil";
    EXPECT_LT(many.html.size(), 200u * 10000u);
    EXPECT_LT(elements(many.parse.document), 200u * 100u);
}

} // namespace
} // namespace zq
