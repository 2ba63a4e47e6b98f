// The set of examples that the README and the teacher's guide show is one the
// program takes, the same in both, and the refusal they quote is the one the
// program gives when that set lacks a frequency.
#include "model/ExampleSet.h"
#include "platform/ScreenName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

namespace zq {
namespace {

std::string fileText(const char* relative) {
    std::ifstream in(std::filesystem::path(ZQ_SOURCE_DIR) / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The first and second fenced blocks after the heading.
struct Blocks {
    std::string set;
    std::string refusal;
};

Blocks blocksAfter(const std::string& text, const std::string& heading) {
    std::size_t at = text.find("\n" + heading + "\n");
    std::vector<std::string> blocks;
    while (at != std::string::npos && blocks.size() < 3) {
        const std::size_t open = text.find("\n```", at);
        const std::size_t start = text.find('\n', open + 1);
        const std::size_t close = text.find("\n```", start);
        if (open == std::string::npos || close == std::string::npos) {
            break;
        }
        blocks.push_back(text.substr(start + 1, close - start));
        at = close + 4;
    }
    // The first block is the file, the second how to start with it, the third a refusal.
    return blocks.size() == 3 ? Blocks{blocks[0], blocks[2]} : Blocks{};
}

std::string firstBlockAfter(const std::string& text, const std::string& heading) {
    const std::size_t at = text.find("\n" + heading + "\n");
    const std::size_t open = at == std::string::npos ? at : text.find("\n```", at);
    const std::size_t start = open == std::string::npos ? open : text.find('\n', open + 1);
    const std::size_t close = start == std::string::npos ? start : text.find("\n```", start);
    return close == std::string::npos ? "" : text.substr(start + 1, close - start);
}

TEST(ExampleSetDocs, TheLessonSettingsShownAreOnesTheProgramTakes) {
    const std::string readme =
        firstBlockAfter(fileText("README.md"), "### What a set fixes of the lesson");
    const std::string guide = firstBlockAfter(fileText("docs/guia-professorat.md"),
                                              "### Què pot fixar el joc de la lliçó");
    ASSERT_FALSE(readme.empty());
    EXPECT_EQ(guide, readme);
    const auto read = readExampleSet(readme);
    ASSERT_TRUE(std::holds_alternative<ExampleSet>(read)) << std::get<ExampleSetRefusal>(read).what;
    const LessonChoices expected{.median = false, .typed = false, .random = false};
    EXPECT_EQ(std::get<ExampleSet>(read).choices, expected);
}

TEST(ExampleSetDocs, TheReadmeAndTheGuideShowOneSetTheProgramTakes) {
    const Blocks readme = blocksAfter(fileText("README.md"), "## A teacher's set of examples");
    const Blocks guide =
        blocksAfter(fileText("docs/guia-professorat.md"), "## Els exemples de la classe");
    ASSERT_FALSE(readme.set.empty());
    EXPECT_EQ(guide.set, readme.set);
    EXPECT_EQ(guide.refusal, readme.refusal);

    const auto read = readExampleSet(readme.set);
    ASSERT_TRUE(std::holds_alternative<ExampleSet>(read)) << std::get<ExampleSetRefusal>(read).what;
    const ExampleSet& set = std::get<ExampleSet>(read);
    EXPECT_EQ(set.title, "Famílies de 2n B");
    ASSERT_EQ(set.examples.size(), 4u);
    EXPECT_EQ(set.examples[2].table[9], 2.5f);
    // Capitals the screen lacks show plain; the name itself stays as written.
    EXPECT_EQ(set.examples[3].name, "Òscar, Àngels i Núria");
    EXPECT_EQ(std::get<std::string>(screenName(set.examples[3].name)), "Oscar, Angels i N\xA3ria");

    // The refusal quoted: line 6 with one frequency less.
    std::string lacking = readme.set;
    const std::size_t line6 = lacking.find("Hores d'esport;");
    ASSERT_NE(line6, std::string::npos);
    lacking.erase(lacking.find(";1\n", line6), 2);
    const auto refused = readExampleSet(lacking);
    ASSERT_TRUE(std::holds_alternative<ExampleSetRefusal>(refused));
    const ExampleSetRefusal& refusal = std::get<ExampleSetRefusal>(refused);
    EXPECT_EQ("zeltoraquimbavest: 2nB.csv:" + std::to_string(refusal.line) + ": " + refusal.what +
                  "\n",
              readme.refusal);
}

// The Spanish and English guides show sets of their own, in their own words:
// each is one the program takes, and the refusal each quotes is the one the
// program gives when line 6 lacks its last frequency.
struct TranslatedGuide {
    const char* file;
    const char* heading;
    const char* setFile;
    const char* lastFrequency; // as line 6 ends, separator included
    friend void PrintTo(const TranslatedGuide& g, std::ostream* os) { *os << g.file; }
};

class ExampleSetDocsIn : public testing::TestWithParam<TranslatedGuide> {};

TEST_P(ExampleSetDocsIn, TheGuideShowsASetTheProgramTakesAndItsRefusal) {
    const TranslatedGuide& g = GetParam();
    const Blocks guide = blocksAfter(fileText(g.file), g.heading);
    ASSERT_FALSE(guide.set.empty()) << g.file << " has no set after " << g.heading;

    const auto read = readExampleSet(guide.set);
    ASSERT_TRUE(std::holds_alternative<ExampleSet>(read)) << std::get<ExampleSetRefusal>(read).what;
    const ExampleSet& set = std::get<ExampleSet>(read);
    ASSERT_EQ(set.examples.size(), 4u);
    EXPECT_EQ(set.examples[2].table[9], 2.5f);

    std::string lacking = guide.set;
    std::size_t line6 = 0;
    for (int line = 1; line < 6; ++line) {
        line6 = lacking.find('\n', line6) + 1;
    }
    const std::size_t end = lacking.find('\n', line6);
    const std::string ending = g.lastFrequency;
    ASSERT_EQ(lacking.substr(end - ending.size(), ending.size()), ending);
    lacking.erase(end - ending.size(), ending.size());
    const auto refused = readExampleSet(lacking);
    ASSERT_TRUE(std::holds_alternative<ExampleSetRefusal>(refused));
    const ExampleSetRefusal& refusal = std::get<ExampleSetRefusal>(refused);
    EXPECT_EQ(std::string("zeltoraquimbavest: ") + g.setFile + ":" + std::to_string(refusal.line) +
                  ": " + refusal.what + "\n",
              guide.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ExampleSetDocsIn,
    testing::Values(
        TranslatedGuide{"docs/guia-profesorado.md", "## Los ejemplos de la clase", "2B.csv", ";1"},
        TranslatedGuide{"docs/teachers-guide.md", "## The class's own examples", "8B.csv", ",1"}),
    [](const testing::TestParamInfo<TranslatedGuide>& info) {
        return std::string(info.index == 0 ? "es" : "en");
    });

} // namespace
} // namespace zq
