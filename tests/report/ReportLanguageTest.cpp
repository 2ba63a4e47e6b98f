// The report in each of its languages: the Catalan page as it always was, and
// the Spanish and English pages of one class whose pupils played in different
// languages, every estimation counted, every word of the page in the report's
// language, numbers as that language writes them.
#include "HtmlDocument.h"
#include "report/ReportCsv.h"
#include "report/ReportHtml.h"
#include "report/ReportWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zq {
namespace {

using test::HtmlNode;

std::string sourceFile(const std::string& path) {
    std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/tests/report/" + path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_FALSE(text.empty()) << path;
    return text;
}

ClassLog classOf(std::initializer_list<const char*> names) {
    std::vector<LogText> logs;
    for (const char* name : names) {
        logs.push_back({name, sourceFile(std::string("fixture/") + name)});
    }
    return readClassLog(logs);
}

// The Catalan pupils of the fixture, and Lucía, who played in Spanish.
ClassLog mixedClass() {
    return classOf(
        {"anna.jsonl", "anna-tarda.jsonl", "nuria.jsonl", "pere.log", "joan.jsonl", "lucia.jsonl"});
}

TEST(ReportLanguage, TheCatalanPageIsTheVeryPageItWas) {
    // class-ca.html is the page of these logs as the report made it before its
    // words came from the catalogue: a change to a Catalan word of the report
    // shows here.
    const ClassLog c =
        classOf({"anna.jsonl", "anna-tarda.jsonl", "nuria.jsonl", "pere.log", "joan.jsonl"});
    const std::string expected = sourceFile("expected/class-ca.html");
    EXPECT_TRUE(reportHtml(c) == expected)
        << "the Catalan page differs from expected/class-ca.html";
    EXPECT_TRUE(reportHtml(c, Language::ca) == expected);
}

TEST(ReportLanguage, TheCsvIsTheSameInEveryLanguage) {
    // Its header names the columns and its values are the log's keys
    // ("MITJANA", "typed"): a program that reads it reads every class alike.
    const std::string csv = reportCsv(mixedClass());
    EXPECT_NE(csv.find("Lucía,1,1,example,12,1 2 3 4 5 6 7 8 9 10,MITJANA,1,1,7,7,7,0,true"),
              std::string::npos)
        << csv;
}

// A page in another language, parsed, with the tables it is checked by.
struct TranslatedPage {
    Language language;
    const char* lang;
    const char* title;
    const char* figuresCaption;
    const char* estimationsRow;
    const char* meanName;
    const char* helpDistance; // helpDistance as the rule writes it
    const char* skippedLine;  // the first line not read, as the page says it
    // Catalan words the page must not hold anywhere.
    std::vector<const char*> catalan;
};

void PrintTo(const TranslatedPage& page, std::ostream* out) {
    *out << page.lang;
}

class ReportInAnotherLanguage : public testing::TestWithParam<TranslatedPage> {};

// The rows of the table with this caption, as the texts of their cells.
std::vector<std::vector<std::string>> tableRows(const HtmlNode& root, const std::string& caption) {
    std::vector<std::vector<std::string>> rows;
    for (const HtmlNode* t : root.all("table")) {
        const auto captions = t->all("caption");
        if (captions.empty() || captions.front()->textContent() != caption) {
            continue;
        }
        for (const HtmlNode* tr : t->all("tr")) {
            std::vector<std::string> cells;
            for (const HtmlNode& cell : tr->children) {
                if (cell.tag == "th" || cell.tag == "td") {
                    cells.push_back(cell.textContent());
                }
            }
            rows.push_back(cells);
        }
    }
    return rows;
}

// What a reader sees or hears of the page: its texts but the style sheet's,
// and the names its regions are given; not the classes and ids, which are keys.
void readableText(const HtmlNode& node, std::string& into) {
    if (node.tag.empty()) {
        into += node.text + "\n";
        return;
    }
    if (node.tag == "style") {
        return;
    }
    into += node.attribute("aria-label") + "\n";
    for (const HtmlNode& child : node.children) {
        readableText(child, into);
    }
}

TEST_P(ReportInAnotherLanguage, CountsEveryPupilsEstimationsInItsOwnWords) {
    const TranslatedPage& want = GetParam();
    const ClassLog c = mixedClass();
    const std::string page = reportHtml(c, want.language);
    const test::HtmlParse parse = test::parseHtml(page);
    ASSERT_EQ(parse.error, "");
    const HtmlNode& root = parse.document;
    EXPECT_EQ(root.all("html").front()->attribute("lang"), want.lang);
    EXPECT_EQ(root.all("title").front()->textContent(),
              std::string(want.title) + " \u00b7 ZELTORAQUIMBAVEST");

    // Every estimation of the Catalan and the Spanish logs, one a CSV row.
    const std::string csv = reportCsv(c);
    const auto estimations = std::count(csv.begin(), csv.end(), '\n') - 1;
    const auto figures = tableRows(root, want.figuresCaption);
    const auto row = std::find_if(figures.begin(), figures.end(), [&](const auto& cells) {
        return !cells.empty() && cells.front() == want.estimationsRow;
    });
    ASSERT_NE(row, figures.end()) << page;
    EXPECT_EQ(row->back(), std::to_string(estimations));
    EXPECT_EQ(estimations, 13);

    EXPECT_NE(page.find(">" + std::string(want.meanName) + "<"), std::string::npos);
    EXPECT_NE(page.find(want.helpDistance), std::string::npos);
    EXPECT_NE(root.textContent().find(want.skippedLine), std::string::npos);
    std::string readable;
    readableText(root, readable);
    for (const char* word : want.catalan) {
        EXPECT_EQ(readable.find(word), std::string::npos) << "Catalan in the page: " << word;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SpanishAndEnglish, ReportInAnotherLanguage,
    testing::Values(TranslatedPage{Language::es,
                                   "es",
                                   "Informe de la clase",
                                   "La clase en cifras",
                                   "Estimaciones",
                                   "MEDIA",
                                   "supera 1,0 o",
                                   "nuria.jsonl, línea 7: no es JSON",
                                   {"MITJANA", "estimacions", "comprovaci", "Sessió", "Alumne",
                                    "línia", "registre", " cas ", "passada", "atzar", "amb F9"}},
                    TranslatedPage{Language::en,
                                   "en",
                                   "Class report",
                                   "The class in figures",
                                   "Estimations",
                                   "MEAN",
                                   "more than 1.0 from",
                                   "nuria.jsonl, line 7: not JSON",
                                   {"MITJANA", "MEDIANA", "ció", "Sessió", "Alumne", "línia",
                                    "registre", " cas ", "passada", "atzar", "1a ", "2a ",
                                    " de 20"}}),
    [](const testing::TestParamInfo<TranslatedPage>& info) {
        return std::string(info.param.lang);
    });

TEST(ReportWords, NumbersSharesAndOrdinalsAsEachLanguageWritesThem) {
    const ReportWords ca(Language::ca), es(Language::es), en(Language::en);
    EXPECT_EQ(ca.number(-0.5, 2), "\u22120,50");
    EXPECT_EQ(es.number(-0.5, 2), "\u22120,50");
    EXPECT_EQ(en.number(-0.5, 2), "\u22120.50");
    EXPECT_EQ(en.number(2, 1, true), "2");
    EXPECT_EQ(ca.percent(1, 6), "17\u00a0%");
    EXPECT_EQ(es.percent(1, 8), "13\u00a0%");
    EXPECT_EQ(en.percent(2, 5), "40%");
    const std::pair<int, const char*> english[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},   {12, "12th"},
        {13, "13th"}, {21, "21st"}, {22, "22nd"}, {101, "101st"}, {111, "111th"}, {123, "123rd"}};
    for (const auto& [n, text] : english) {
        EXPECT_EQ(en.ordinal(n), text) << n;
    }
    EXPECT_EQ(ca.ordinal(2), "2a");
    EXPECT_EQ(es.ordinal(2), "2.\u00aa");
    EXPECT_EQ(es.target(ReportTarget::Mean), "MEDIA");
    EXPECT_EQ(en.target(ReportTarget::Median), "MEDIAN");
}

} // namespace
} // namespace zq
