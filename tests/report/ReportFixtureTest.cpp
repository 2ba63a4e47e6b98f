// The report of a small class, worked out by hand. The fixture's logs:
//   anna.jsonl        Anna, two sessions (the second appended): example 12 with the
//                     mean (2 checks) and the median in a second pass (1 check); a
//                     random case with the median (3 checks); a typed case with the
//                     mean accepted at once.
//   anna-tarda.jsonl  Anna again, another file: example 5, the mean in 2 checks.
//   nuria.jsonl       a name with a comma, quotes, < and &: the mean abandoned with
//                     F9 after 2 checks; then the median at once and the mean in a
//                     second pass (2 checks); a line of garbage (line 7).
//   pere.log          an old log without start line or times: the mean (2 checks),
//                     then the median in a second pass (2 checks).
//   joan.jsonl        no name in the start line; an estimate without "value" and
//                     "accepted" (line 3); the median checked twice, not accepted,
//                     and the log cut off in its third check (line 6).
//   formula.jsonl     (not read here) a pupil named "=2+2" with a session identifier,
//                     for the workbook's readers (workbook-readers.py).
#include "HtmlDocument.h"
#include "report/ClassFigures.h"
#include "report/ReportCsv.h"
#include "report/ReportHtml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace zq {
namespace {

using test::HtmlNode;

ClassLog fixtureClass() {
    std::vector<LogText> logs;
    for (const char* name :
         {"anna.jsonl", "anna-tarda.jsonl", "nuria.jsonl", "pere.log", "joan.jsonl"}) {
        std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/tests/report/fixture/" + name,
                         std::ios::binary);
        logs.push_back({name, std::string(std::istreambuf_iterator<char>(in), {})});
        EXPECT_FALSE(logs.back().text.empty()) << name;
    }
    return readClassLog(logs);
}

const std::string nuria = "Núria, \"la <b>\" & Co";

TEST(ReportOfTheFixture, CsvHasOneRowAnEstimation) {
    // first_error = first estimate − value; seconds = t of the last check − t of
    // the first (9.8 − 3.425, 12.125 − 5, 10.5 − 6, 7.5 − 4, 23 − 20, 12 − 7.5),
    // empty in the old log; no session identifier in these logs; then the t of
    // the first check and of the accepting one − the case's t (3.425 − 0.1 and
    // 9.8 − 0.1, 15.25 − 0.1, 5 − 1.5 and 12.125 − 1.5, 34.5 − 30, 6 − 2 and
    // 10.5 − 2, 4 − 1 and none for F9, 14 − 10, 20 − 10 and 23 − 10, 7.5 − 3);
    // no example of a teacher's set, so no example name.
    const std::string expected =
        "pupil,session,case,source,example,frequencies,target,pass,checks,first_estimate,"
        "last_estimate,value,first_error,accepted,seconds,session_id,seconds_to_first_check,"
        "seconds_to_accepted,example_name\r\n"
        "Anna,1,1,example,12,1 2 3 4 5 6 7 8 9 10,MITJANA,1,2,6.75,7,7,-0.25,true,6.375,,3.325,"
        "9.7,\r\n"
        "Anna,1,1,example,12,1 2 3 4 5 6 7 8 9 10,MEDIANA,2,1,7.416667,7.416667,7.428571,"
        "-0.011904,true,0,,15.15,15.15,\r\n"
        "Anna,2,1,random,,0 1 2 3 4 4 3 2 1 "
        "0,MEDIANA,1,3,4.5,5.5,5.5,-1,true,7.125,,3.5,10.625,\r\n"
        "Anna,2,2,typed,,2 0 0 0 0 0 0 0 0 2,MITJANA,1,1,5.5,5.5,5.5,0,true,0,,4.5,4.5,\r\n"
        "Anna,1,1,example,5,5 4 3 2 1 0 0 0 0 0,MITJANA,1,2,2,2.333333,2.33,-0.33,true,4.5,,4,"
        "8.5,\r\n"
        "\"Núria, \"\"la <b>\"\" & Co\",1,1,example,3,0 0 2 6 2 0 0 0 0 0,MITJANA,1,2,5,4.5,4,1,"
        "false,3.5,,3,,\r\n"
        "\"Núria, \"\"la <b>\"\" & Co\",1,2,random-example,7,1 1 1 1 1 1 1 1 1 1,MEDIANA,1,1,5.5,"
        "5.5,5.5,0,true,0,,4,4,\r\n"
        "\"Núria, \"\"la <b>\"\" & Co\",1,2,random-example,7,1 1 1 1 1 1 1 1 1 1,MITJANA,2,2,5,"
        "5.5,5.5,-0.5,true,3,,10,13,\r\n"
        "pere,1,1,example,1,1 2 4 2 1 0 0 0 0 0,MITJANA,1,2,3.5,3,3,0.5,true,,,,,\r\n"
        "pere,1,1,example,1,1 2 4 2 1 0 0 0 0 0,MEDIANA,2,2,2.5,3,3,-0.5,true,,,,,\r\n"
        "joan,1,1,random,,0 0 0 0 1 2 3 2 1 0,MEDIANA,1,2,8,6.75,7,1,false,4.5,,4.5,,\r\n";
    EXPECT_EQ(reportCsv(fixtureClass()), expected);
}

TEST(ReportOfTheFixture, BadLinesAreNamedAndSkipped) {
    const ClassLog c = fixtureClass();
    std::vector<std::string> messages;
    for (const SkippedLine& s : c.skipped) {
        messages.push_back(skippedLineMessage(s));
    }
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "nuria.jsonl:7: skipped: not JSON",
                            "joan.jsonl:3: skipped: estimate without \"value\", \"accepted\"",
                            "joan.jsonl:6: skipped: cut off at the end of the log",
                        }));
    // 14 + 5 + 10 + 6 + 4 lines read as events.
    EXPECT_EQ(c.events, 39);
}

TEST(ReportOfTheFixture, SummaryFiguresOfTheClass) {
    const ClassFigures f = classFigures(fixtureClass());
    EXPECT_EQ(f.pupils, 4);   // Anna, Núria, pere, joan
    EXPECT_EQ(f.sessions, 6); // 2 + 1 + 1 + 1 + 1
    EXPECT_EQ(f.cases, 8);    // 3 + 1 + 2 + 1 + 1
    EXPECT_EQ(f.estimations, 11);

    // The mean: Anna −0.25 (2 checks), 0 (1), −0.33 (2); Núria +1 (abandoned),
    // −0.5 (2); pere +0.5 (2).
    const TargetFigures& mean = f.targets[targetIndex(ReportTarget::Mean)];
    EXPECT_EQ(mean.estimations, 6);
    EXPECT_EQ(mean.acceptedAtFirstCheck, 1);
    EXPECT_EQ(mean.accepted, 5);
    EXPECT_EQ(mean.abandoned, 1);
    EXPECT_EQ(mean.unfinished, 0);
    EXPECT_EQ(mean.medianChecksUntilAccepted, 2.0); // 1 2 2 2 2
    ASSERT_TRUE(mean.meanFirstDistance);
    EXPECT_NEAR(*mean.meanFirstDistance, 0.43, 1e-9); // 2.58 / 6

    // The median: Anna −0.011904 (1 check), −1 (3); Núria 0 (1); pere −0.5 (2);
    // joan +1 (not finished).
    const TargetFigures& median = f.targets[targetIndex(ReportTarget::Median)];
    EXPECT_EQ(median.estimations, 5);
    EXPECT_EQ(median.acceptedAtFirstCheck, 2);
    EXPECT_EQ(median.accepted, 4);
    EXPECT_EQ(median.abandoned, 0);
    EXPECT_EQ(median.unfinished, 1);
    EXPECT_EQ(median.medianChecksUntilAccepted, 1.5); // 1 1 2 3
    ASSERT_TRUE(median.meanFirstDistance);
    EXPECT_NEAR(*median.meanFirstDistance, 0.5023808, 1e-9); // 2.511904 / 5
}

TEST(ReportOfTheFixture, FiguresOfEachPupil) {
    struct Expected {
        std::string pupil;
        int sessions, cases;
        int meanEstimations, meanFirst;
        std::optional<double> meanDistance, meanChecks;
        int medianEstimations, medianFirst;
        std::optional<double> medianDistance, medianChecks;
        int abandoned;
    };
    const Expected expected[] = {
        {"Anna", 3, 4, 3, 1, 0.58 / 3, 2, 2, 1, 1.011904 / 2, 2, 0},
        {nuria, 1, 2, 2, 0, 0.75, 2, 1, 1, 0.0, 1, 1},
        {"pere", 1, 1, 1, 0, 0.5, 2, 1, 0, 0.5, 2, 0},
        {"joan", 1, 1, 0, 0, std::nullopt, std::nullopt, 1, 0, 1.0, std::nullopt, 0},
    };
    const ClassFigures f = classFigures(fixtureClass());
    ASSERT_EQ(f.byPupil.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        const PupilFigures& p = f.byPupil[i];
        SCOPED_TRACE(e.pupil);
        EXPECT_EQ(p.pupil, e.pupil);
        EXPECT_EQ(p.sessions, e.sessions);
        EXPECT_EQ(p.cases, e.cases);
        const TargetFigures& mean = p.targets[targetIndex(ReportTarget::Mean)];
        const TargetFigures& median = p.targets[targetIndex(ReportTarget::Median)];
        EXPECT_EQ(mean.estimations, e.meanEstimations);
        EXPECT_EQ(mean.acceptedAtFirstCheck, e.meanFirst);
        EXPECT_EQ(mean.meanFirstDistance.has_value(), e.meanDistance.has_value());
        EXPECT_NEAR(mean.meanFirstDistance.value_or(-1), e.meanDistance.value_or(-1), 1e-9);
        EXPECT_EQ(mean.medianChecksUntilAccepted, e.meanChecks);
        EXPECT_EQ(median.estimations, e.medianEstimations);
        EXPECT_EQ(median.acceptedAtFirstCheck, e.medianFirst);
        EXPECT_EQ(median.meanFirstDistance.has_value(), e.medianDistance.has_value());
        EXPECT_NEAR(median.meanFirstDistance.value_or(-1), e.medianDistance.value_or(-1), 1e-9);
        EXPECT_EQ(median.medianChecksUntilAccepted, e.medianChecks);
        EXPECT_EQ(mean.abandoned + median.abandoned, e.abandoned);
    }
}

TEST(ReportOfTheFixture, HistogramsOfTheFirstErrorsInBinsOfAHalf) {
    const ClassLog c = fixtureClass();
    // The mean's errors −0.25 0 −0.33 1 −0.5 0.5: the bin of 0 holds −0.25 and 0,
    // that of −0.5 holds −0.33 and −0.5.
    const ErrorHistogram mean = firstErrorHistogram(c, ReportTarget::Mean);
    EXPECT_EQ(mean.lowestBin, -1);
    EXPECT_EQ(mean.counts, (std::vector<int>{2, 2, 1, 1}));
    // The median's −0.011904 −1 0 −0.5 1: bins −1 to 1, none at 0.5.
    const ErrorHistogram median = firstErrorHistogram(c, ReportTarget::Median);
    EXPECT_EQ(median.lowestBin, -2);
    EXPECT_EQ(median.counts, (std::vector<int>{1, 1, 2, 0, 1}));
}

// A cell as its text reads, without the titles and descriptions of its plots.
HtmlNode withoutPlots(HtmlNode node) {
    std::erase_if(node.children, [](const HtmlNode& child) { return child.tag == "svg"; });
    for (HtmlNode& child : node.children) {
        child = withoutPlots(child);
    }
    return node;
}

// The report's page, parsed.
class ReportPage : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        page_ = reportHtml(fixtureClass());
        parse_ = test::parseHtml(page_);
    }
    const HtmlNode& root() const { return parse_.document; }

    // The table with this caption, as the texts of its rows' cells.
    std::vector<std::vector<std::string>> table(const std::string& caption) const {
        std::vector<std::vector<std::string>> rows;
        for (const HtmlNode* t : root().all("table")) {
            const auto captions = t->all("caption");
            if (captions.empty() || captions.front()->textContent() != caption) {
                continue;
            }
            for (const HtmlNode* tr : t->all("tr")) {
                std::vector<std::string> cells;
                for (const HtmlNode& cell : tr->children) {
                    if (cell.tag == "th" || cell.tag == "td") {
                        cells.push_back(withoutPlots(cell).textContent());
                    }
                }
                rows.push_back(cells);
            }
        }
        return rows;
    }

    static std::string page_;
    static test::HtmlParse parse_;
};

std::string ReportPage::page_;
test::HtmlParse ReportPage::parse_;

TEST_F(ReportPage, IsWellFormedHtmlInCatalan) {
    ASSERT_EQ(parse_.error, "");
    const auto html = root().all("html");
    ASSERT_EQ(html.size(), 1u);
    EXPECT_EQ(html.front()->attribute("lang"), "ca");
    EXPECT_EQ(root().all("title").front()->textContent().substr(0, 20), "Informe de la classe");
    EXPECT_EQ(root().all("meta").front()->attribute("charset"), "utf-8");
}

TEST_F(ReportPage, HoldsNoReferenceToAnythingElsewhere) {
    EXPECT_EQ(page_.find("://"), std::string::npos);
    EXPECT_EQ(page_.find("url("), std::string::npos);
    EXPECT_EQ(page_.find("@import"), std::string::npos);
    std::set<std::string> ids;
    root().visit([&](const HtmlNode& n) {
        if (!n.attribute("id").empty()) {
            EXPECT_TRUE(ids.insert(n.attribute("id")).second) << "id twice: " << n.attribute("id");
        }
    });
    root().visit([&](const HtmlNode& n) {
        for (const char* tag : {"script", "link", "img", "iframe", "object", "embed", "base"}) {
            EXPECT_NE(n.tag, tag);
        }
        EXPECT_EQ(n.attributes.count("src"), 0u) << n.tag;
        EXPECT_EQ(n.attributes.count("xlink:href"), 0u) << n.tag;
        if (n.attributes.count("href") != 0) {
            const std::string href = n.attribute("href");
            ASSERT_FALSE(href.empty());
            EXPECT_EQ(href[0], '#') << href;
            EXPECT_EQ(ids.count(href.substr(1)), 1u) << href;
        }
        std::istringstream labels(n.attribute("aria-labelledby"));
        for (std::string id; labels >> id;) {
            EXPECT_EQ(ids.count(id), 1u) << n.tag << " labelled by " << id;
        }
    });
}

TEST_F(ReportPage, HeadingsTablesAndPlotsCarryTheirStructure) {
    // Headings step down one level at a time from the one h1.
    int last = 0, h1 = 0;
    root().visit([&](const HtmlNode& n) {
        if (n.tag.size() == 2 && n.tag[0] == 'h' && n.tag[1] >= '1' && n.tag[1] <= '6') {
            const int level = n.tag[1] - '0';
            EXPECT_LE(level, last + 1) << n.textContent();
            last = level;
            h1 += level == 1;
        }
    });
    EXPECT_EQ(h1, 1);
    for (const HtmlNode* t : root().all("table")) {
        EXPECT_EQ(t->all("caption").size(), 1u);
        for (const HtmlNode* th : t->all("th")) {
            EXPECT_FALSE(th->attribute("scope").empty()) << th->textContent();
        }
    }
    // Every plot is an image with a title and a description in words; the
    // distance bars beside their numbers are hidden from a screen reader.
    std::vector<const HtmlNode*> plots;
    for (const HtmlNode* svg : root().all("svg")) {
        if (svg->attribute("aria-hidden") == "true") {
            EXPECT_EQ(svg->attribute("class"), "barra");
        } else {
            plots.push_back(svg);
        }
    }
    // Two histograms, two of the sessions, one for each typed or random
    // distribution and one for each estimation.
    EXPECT_EQ(plots.size(), 2u + 2u + 3u + 11u);
    for (const HtmlNode* svg : plots) {
        EXPECT_EQ(svg->attribute("role"), "img");
        ASSERT_FALSE(svg->all("title").empty());
        ASSERT_FALSE(svg->all("desc").empty());
        EXPECT_FALSE(svg->all("title").front()->textContent().empty());
        EXPECT_GT(svg->all("desc").front()->textContent().size(), 20u);
    }
}

TEST_F(ReportPage, ShowsTheSummaryFigures) {
    using Rows = std::vector<std::vector<std::string>>;
    EXPECT_EQ(table("La classe en xifres"),
              (Rows{{"Alumnes", "4"}, {"Sessions", "6"}, {"Casos", "8"}, {"Estimacions", "11"}}));
    // Checks an estimation: the mean 2 1 2 2 2 2, the median 1 3 1 2 2. The
    // bands: the mean's cases (examples 12, 5, 3, 7, 1 and a typed one) are
    // accepted on 3 arrow positions each, the median's on 2 (example 12)
    // to 11 (example 7, every frequency 1).
    EXPECT_EQ(
        table("Resultats per paràmetre"),
        (Rows{
            {"Indicador", "MITJANA", "MEDIANA"},
            {"Estimacions", "6", "5"},
            {"Distància mitjana de la primera estimació al valor", "0,43", "0,50"},
            {"Comprovacions per estimació (mitjana)", "1,83", "1,80"},
            {"Comprovacions fins a l'acceptació (mediana)", "2", "1,5"},
            {"Acceptades a la primera comprovació", "17\u00a0% (1 de 6)", "40\u00a0% (2 de 5)"},
            {"Franja acceptada dels casos (posicions de la fletxa)", "3", "2\u201311 (mediana: 3)"},
            {"Abandonades amb F9", "1", "0"},
            {"Sense acabar (el programa es va tancar abans)", "0", "1"}}));
}

TEST_F(ReportPage, SaysFirstWhoNeedsHelp) {
    using Rows = std::vector<std::vector<std::string>>;
    // Nobody has 3 estimations of a target that are far or left: the farthest
    // first estimates come first (joan 1.00, Núria 0.75, Anna 0.51, pere 0.50).
    EXPECT_EQ(table("Alumnes, de qui necessita més ajuda a qui menys"),
              (Rows{{"Alumne", "Ajuda", "Sessions", "Estimacions", "Comprovacions",
                     "Acceptades a la 1a comprovació", "Abandonades amb F9", "Sense acabar",
                     "Distància de la 1a estimació, MITJANA (n)",
                     "Distància de la 1a estimació, MEDIANA (n)"},
                    {"joan", "no", "1", "1", "2", "0", "0", "1", "\u2014", "1,00 (1)"},
                    {nuria, "no", "1", "3", "5", "1", "1", "0", "0,75 (2)", "0,00 (1)"},
                    {"Anna", "no", "3", "5", "9", "2", "0", "0", "0,19 (3)", "0,51 (2)"},
                    {"pere", "no", "1", "2", "4", "0", "0", "0", "0,50 (1)", "0,50 (1)"}}));
    std::string rule;
    for (const HtmlNode* p : root().all("p")) {
        if (p->attribute("class") == "regla") {
            rule = p->textContent();
        }
    }
    EXPECT_NE(rule.find("almenys 3 estimacions"), std::string::npos) << rule;
    EXPECT_NE(rule.find("passa de 1,0"), std::string::npos) << rule;
    EXPECT_NE(rule.find("més de la meitat"), std::string::npos) << rule;
}

TEST_F(ReportPage, ShowsHowTheClassChangesFromSessionToSession) {
    using Rows = std::vector<std::vector<std::string>>;
    // 1st sessions: the mean's first errors 0.25 1 0.5 0.5 (2 checks each), the
    // median's 0.011904 0 0.5 1 (1 1 2 2 checks); Anna alone has a 2nd (the
    // median −1 in 3 checks, the mean 0 at once) and a 3rd (the mean −0.33, 2).
    EXPECT_EQ(
        table("Per sessió de cada alumne"),
        (Rows{{"Sessió", "Alumnes", "Estimacions, MITJANA", "Distància de la 1a estimació, MITJANA",
               "Comprovacions per estimació, MITJANA", "Estimacions, MEDIANA",
               "Distància de la 1a estimació, MEDIANA", "Comprovacions per estimació, MEDIANA"},
              {"1a", "4", "4", "0,56", "2,00", "4", "0,38", "1,50"},
              {"2a", "1", "1", "0,00", "1,00", "1", "1,00", "3,00"},
              {"3a", "1", "1", "0,33", "2,00", "0", "\u2014", "\u2014"}}));
}

TEST_F(ReportPage, ShowsEachPupilsEstimations) {
    using Rows = std::vector<std::vector<std::string>>;
    // The times run from the case's start (t 1 and 10) to the first check and
    // to the accepted one.
    EXPECT_EQ(
        table("Estimacions: " + nuria),
        (Rows{{"Sessió", "Cas", "Distribució", "Paràmetre", "Passada", "Comprovacions",
               "1a estimació", "Valor", "Error", "Resultat (comprovació)", "Franja acceptada",
               "Posicions", "Fins a la 1a comprovació", "Fins a l'acceptació",
               "Comprovació a comprovació"},
              {"1", "1", "exemple 3", "MITJANA", "1", "2", "5,00", "4,00", "1,00",
               "abandonada amb F9", "3,96\u20134,04", "3", "3,0\u00a0s", "\u2014", ""},
              {"1", "2", "exemple 7 (triat a l'atzar)", "MEDIANA", "1", "1", "5,50", "5,50", "0,00",
               "acceptada a la 1a", "5,29\u20135,71", "11", "4,0\u00a0s", "4,0\u00a0s", ""},
              {"MITJANA", "2", "2", "5,00", "5,50", "\u22120,50", "acceptada a la 2a",
               "5,46\u20135,54", "3", "10,0\u00a0s", "13,0\u00a0s", ""}}));
    // A random case shows its frequencies; an old log without times shows none.
    const Rows anna = table("Estimacions: Anna");
    ASSERT_EQ(anna.size(), 6u);
    EXPECT_EQ(anna[3][2], "a l'atzar 0 1 2 3 4 4 3 2 1 0");
    const Rows pere = table("Estimacions: pere");
    ASSERT_EQ(pere.size(), 3u);
    EXPECT_EQ(pere[1][12], "\u2014");
    EXPECT_EQ(pere[1][13], "\u2014");
}

TEST_F(ReportPage, PlotsSayWhatTheyShow) {
    std::map<std::string, std::string> descriptions;
    root().visit([&](const HtmlNode& n) {
        if (n.tag == "desc") {
            descriptions[n.attribute("id")] = n.textContent();
        }
    });
    EXPECT_EQ(descriptions["hist-mitjana-d"], "Nombre d'estimacions per error de la primera "
                                              "estimació: \u22120,5: 2; 0: 2; 0,5: 1; 1: 1.");
    EXPECT_EQ(descriptions["hist-mediana-d"],
              "Nombre d'estimacions per error de la primera estimació: \u22121: 1; \u22120,5: 1; "
              "0: 2; 0,5: 0; 1: 1.");
    EXPECT_EQ(descriptions["ses-dist-d"],
              "Distància mitjana de la primera estimació al valor, per sessió de cada alumne en "
              "ordre. MITJANA: sessió 1 0,56; sessió 2 0,00; sessió 3 0,33. MEDIANA: sessió 1 "
              "0,38; sessió 2 1,00; sessió 3 cap estimació.");
    // Anna's median in three checks, converging on 5.5.
    EXPECT_EQ(descriptions["est-4-d"], "Estimacions comprovació a comprovació: 4,50; 5,00; 5,50. "
                                       "Valor de la MEDIANA: 5,50.");
    // One point a check in each estimation's plot, in the order of the CSV.
    const std::vector<std::size_t> checks = {2, 1, 3, 1, 2, 2, 1, 2, 2, 2, 2};
    std::vector<std::size_t> points;
    for (const HtmlNode* svg : root().all("svg")) {
        if (svg->attribute("aria-labelledby").rfind("est-", 0) == 0) {
            points.push_back(svg->all("circle").size());
        }
    }
    EXPECT_EQ(points, checks);
}

TEST_F(ReportPage, NothingOfALogBecomesMarkup) {
    EXPECT_NE(page_.find("Núria, &quot;la &lt;b&gt;&quot; &amp; Co"), std::string::npos);
    EXPECT_EQ(page_.find("<script"), std::string::npos);
    EXPECT_EQ(page_.find("alert("), std::string::npos) << "a garbage line's text is not shown";
    int headings = 0;
    for (const HtmlNode* h3 : root().all("h3")) {
        headings += h3->textContent() == nuria;
    }
    EXPECT_EQ(headings, 1);
}

TEST_F(ReportPage, NamesTheLinesThatWereNotRead) {
    std::vector<std::string> items;
    for (const HtmlNode* section : root().all("section")) {
        if (section->attribute("id") == "descartades") {
            for (const HtmlNode* li : section->all("li")) {
                items.push_back(li->textContent());
            }
        }
    }
    EXPECT_EQ(items, (std::vector<std::string>{
                         "nuria.jsonl, línia 7: no és JSON",
                         "joan.jsonl, línia 3: hi falten \"value\", \"accepted\"",
                         "joan.jsonl, línia 6: tallada: el registre s'acaba enmig de la línia",
                     }));
}

} // namespace
} // namespace zq
