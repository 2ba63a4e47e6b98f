// What the teacher's guide, in each of its languages, says the program
// accepts is what the program accepts: the arrow is stepped across the whole
// axis, one position at a time, through the balance's and the vessels' own
// verdicts, and every figure the guide gives is checked against them.
#include "estimate/ArrowSweep.h"
#include "feedback/BalanceCheck.h"
#include "feedback/MedianCheck.h"
#include "model/DistributionStats.h"
#include "model/PreparedExamples.h"
#include "report/ReportText.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zq {
namespace {

// A guide and the words in which it gives the figures checked here.
struct Guide {
    // Path relative to docs/ under the source directory. It also yields the name of the test
    // instance once its extension and hyphens are removed.
    const char* file;
    char decimalSeparator;
    // Only the beginning of the header line: it is matched as a prefix, so the columns to its
    // right are free to be worded in each language.
    const char* tableHeader;
    const char* balanceBand;
    const char* all14;        // followed by the one accepted reading
    const char* medianOnce;   // {one} of the {count} examples
    const char* acceptedMark; // {reading} and {median}
    // Without this, GoogleTest would print a failing parameter as the raw bytes of the struct.
    friend void PrintTo(const Guide& g, std::ostream* os) { *os << g.file; }
};

// The phrases are searched for letter by letter in the guide, so rewording a sentence there means
// changing it here too. Only the wrapping of lines is free. The "3 or 4" of the balance is fixed
// text, which its test ties to the program; the other figures are filled in or appended from
// computed values.
const Guide guides[] = {
    {"guia-professorat.md", ',', "| Exemple | Freqüències | MITJANA |",
     "la balança accepta 3 o 4 posicions seguides de la fletxa",
     "amb totes les freqüències a 14, els recipients només s'igualen amb la fletxa al ",
     "en {one} dels {count} exemples, una sola posició",
     "la fletxa acceptada llegeix {reading} i la marca diu MEDIANA={median}"},
    {"guia-profesorado.md", ',', "| Ejemplo | Frecuencias | MEDIA |",
     "la balanza acepta 3 o 4 posiciones seguidas de la flecha",
     "con todas las frecuencias a 14, los recipientes solo se igualan con la flecha en ",
     "en {one} de los {count} ejemplos, una sola posición",
     "la flecha aceptada lee {reading} y la marca dice MEDIANA={median}"},
    {"teachers-guide.md", '.', "| Example | Frequencies | MEAN |",
     "the balance accepts 3 or 4 consecutive positions of the arrow",
     "with every frequency at 14, the vessels are level only with the arrow at ",
     "in {one} of the {count} examples, a single position",
     "the accepted arrow reads {reading} and the mark says MEDIAN={median}"}};

// Each test runs once per guide. The expected figures come from the program's own functions and
// are then looked for in the guide, so a change to either side alone shows up as a failure.
class GuideAcceptance : public testing::TestWithParam<Guide> {
  protected:
    std::string guide() const {
        // A file that cannot be opened reads as an empty string, and the tests then fail because
        // the words they look for are not there.
        std::ifstream in(std::filesystem::path(ZQ_SOURCE_DIR) / "docs" / GetParam().file,
                         std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The guide as one line of words: its sentences are wrapped at any word.
    std::string guideWords() const {
        std::string words;
        for (const char c : guide()) {
            const bool blank = c == ' ' || c == '\n';
            // A character that is not blank is always kept. A blank is kept only after a word, so
            // "a \n  b" becomes "a b" and leading blanks vanish. Tabs and carriage returns don't
            // count as blanks here.
            if (!blank || (!words.empty() && words.back() != ' ')) {
                words += blank ? ' ' : c;
            }
        }
        return words;
    }

    // A number as the guide writes it, with two decimals.
    std::string number(float value) const {
        // The text arrives with a decimal comma. For the guides that use a comma the replacement
        // changes nothing; for the English one 6,96 becomes 6.96.
        std::string text = catalanNumber(value, 2);
        std::replace(text.begin(), text.end(), ',', GetParam().decimalSeparator);
        return text;
    }

    // "6,96–7,04", or one value: the band as the guide writes it.
    std::string bandText(const std::vector<int>& columns) const {
        // The front and back taken below need at least one column.
        if (columns.empty()) {
            return "-";
        }
        // The columns must be in ascending order, as acceptedColumns gives them. One pixel is 1/24
        // of a unit, with the value 1 at column 52, so columns 195 to 197 give 6.958 and 7.042,
        // written "6,96–7,04".
        const std::string low = number(estimateValue(static_cast<float>(columns.front())));
        const std::string high = number(estimateValue(static_cast<float>(columns.back())));
        return low == high ? low : low + "\u2013" + high;
    }
};

std::string replaced(std::string text, const std::string& name, const std::string& value) {
    const std::string placeholder = "{" + name + "}";
    // Only the first occurrence is filled in. A text without the placeholder comes back unchanged,
    // and its braces then show in the failure message.
    const auto at = text.find(placeholder);
    return at == std::string::npos ? text : text.replace(at, placeholder.size(), value);
}

// The columns where the tip of the arrow is accepted, from the value 1 to 10.
std::vector<int> acceptedColumns(const FrequencyTable& table, bool mean) {
    // The statistics depend on the table alone, so they are computed once, outside the loop. The
    // balance is judged from the mean, while the median's verdict works from the table itself.
    const DistributionStats stats = computeStats(table);
    std::vector<int> columns;
    // Both ends are included, which makes 217 positions: 52 is the value 1 and 268 is 1 + 216/24 =
    // 10. Going upwards keeps the result sorted, which the callers rely on when they take its
    // front and back as the ends of the band.
    for (int column = 52; column <= 268; ++column) {
        const auto c = static_cast<float>(column);
        if (mean ? balanceGeometry(stats.mean, c).level() : medianAccepted(table, c)) {
            columns.push_back(column);
        }
    }
    return columns;
}

std::string frequenciesText(const FrequencyTable& table) {
    std::string text;
    for (const float f : table.frequency) {
        // The space goes before each number but the first, so the text has none at its ends and
        // can equal a trimmed cell of the guide's table.
        text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(f));
    }
    return text;
}

// The cells of the rows of the guide's table of accepted bands, the one whose
// header begins with `header`.
std::vector<std::vector<std::string>> tableRows(const std::string& text,
                                                const std::string& header) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    // Lines are ignored until the header is met. From there on, the first line that doesn't begin
    // with a bar ends the table, so later tables in the guide are never read.
    bool inTable = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(header, 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable) {
            continue;
        }
        if (line.rfind("|", 0) != 0) {
            break;
        }
        // The rule between the header and the body, such as "|---|---|", is not a row of data.
        if (line.rfind("|-", 0) == 0) {
            continue;
        }
        std::vector<std::string> cells;
        // The leading bar is dropped so that it doesn't produce an empty first cell. The closing
        // bar adds none either, since getline finds nothing after it: "| 1 | a |" gives just "1"
        // and "a".
        std::istringstream parts(line.substr(1));
        for (std::string cell; std::getline(parts, cell, '|');) {
            const auto first = cell.find_first_not_of(' ');
            const auto last = cell.find_last_not_of(' ');
            // A cell of blanks only has no first character to cut from, so it is stored as empty
            // and still holds its place in the row.
            cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        }
        rows.push_back(cells);
    }
    return rows;
}

TEST_P(GuideAcceptance, TheTableOfTheExamplesGivesTheirAcceptedBands) {
    std::vector<std::vector<std::string>> expected;
    for (int n = 1; n <= exampleCount; ++n) {
        const FrequencyTable table = loadExample(n);
        const DistributionStats stats = computeStats(table);
        const std::vector<int> mean = acceptedColumns(table, true);
        const std::vector<int> median = acceptedColumns(table, false);
        // The order of these eight cells is the order of the table's columns: number, frequencies,
        // then value, band and count of positions for the mean, and the same three for the median.
        expected.push_back({std::to_string(n), frequenciesText(table), number(stats.mean),
                            bandText(mean), std::to_string(mean.size()), number(stats.median),
                            bandText(median), std::to_string(median.size())});
    }
    // Comparing the whole table at once also catches a missing, extra or misplaced row. If the
    // header isn't found the rows are empty and the comparison fails.
    EXPECT_EQ(tableRows(guide(), GetParam().tableHeader), expected);
}

TEST_P(GuideAcceptance, TheBalanceAcceptsThreeOrFourPositions) {
    // Over the examples and many drawn tables, never fewer or more.
    std::mt19937 draw(6);
    std::uniform_int_distribution<int> frequency(0, 14);
    std::vector<FrequencyTable> tables;
    for (int n = 1; n <= exampleCount; ++n) {
        tables.push_back(loadExample(n));
    }
    for (int n = 0; n < 300; ++n) {
        FrequencyTable t;
        for (float& f : t.frequency) {
            f = static_cast<float>(frequency(draw));
        }
        // One frequency is forced to lie between 1 and 14, so no drawn table is all zeros, which
        // would have no mean. For n = 27 the eighth frequency becomes 1 + 13 = 14.
        t.frequency[static_cast<std::size_t>(n % 10)] = 1 + static_cast<float>(n % 14);
        tables.push_back(t);
    }
    bool three = false, four = false;
    for (const FrequencyTable& t : tables) {
        const std::vector<int> columns = acceptedColumns(t, true);
        // This has to stop the test, because the next line takes the front and back of the list.
        ASSERT_TRUE(columns.size() == 3 || columns.size() == 4) << frequenciesText(t);
        // Shows that the positions are consecutive: 195, 196 and 197 give 197 - 195 + 1 = 3, while
        // a gap would make the span larger than the count.
        EXPECT_EQ(columns.back() - columns.front() + 1, static_cast<int>(columns.size()));
        three = three || columns.size() == 3;
        four = four || columns.size() == 4;
    }
    // Both counts must really occur, otherwise the guide's "3 or 4" would be wider than what the
    // program does.
    EXPECT_TRUE(three && four);
    EXPECT_NE(guideWords().find(GetParam().balanceBand), std::string::npos);
}

TEST_P(GuideAcceptance, WithEveryFrequency14OnlyTheMiddleIsTheMedian) {
    FrequencyTable all14;
    all14.frequency.fill(14);
    const std::vector<int> median = acceptedColumns(all14, false);
    ASSERT_EQ(median.size(), 1u);
    // The middle of the axis is column 160, since 1 + 108/24 = 5.5.
    EXPECT_EQ(bandText(median), number(5.5f));
    EXPECT_NE(guideWords().find(GetParam().all14 + bandText(median)), std::string::npos);
    // The figure may not appear anywhere in the guide, the table of examples included.
    EXPECT_EQ(guideWords().find(number(4.58f)), std::string::npos)
        << "the band the program never accepted";
}

TEST_P(GuideAcceptance, TheMedianIsOftenOnePosition) {
    int one = 0;
    for (int n = 1; n <= exampleCount; ++n) {
        one += acceptedColumns(loadExample(n), false).size() == 1 ? 1 : 0;
    }
    // The inner call fills {one} and the outer one {count}. The number of examples is taken from
    // the program, so adding an example also calls for a new sentence in the guide.
    const std::string words = replaced(replaced(GetParam().medianOnce, "one", std::to_string(one)),
                                       "count", std::to_string(exampleCount));
    EXPECT_NE(guideWords().find(words), std::string::npos) << words;
}

TEST_P(GuideAcceptance, TheAcceptedMedianOfExample12ReadsAsTheGuideSays) {
    const std::vector<int> columns = acceptedColumns(loadExample(12), false);
    ASSERT_FALSE(columns.empty());
    // The lowest accepted column is the one compared, whatever the width of the band.
    const std::string reading = estimateText(estimateValue(static_cast<float>(columns.front())));
    // The screen's own figures, with their point in every language.
    const std::string words =
        replaced(replaced(GetParam().acceptedMark, "reading", reading), "median",
                 estimateText(computeStats(loadExample(12)).median));
    EXPECT_NE(guideWords().find(words), std::string::npos) << words;
}

TEST_P(GuideAcceptance, TheSampleLogsVerdictsAreThePrograms) {
    // Each check of the guide's sample log, judged again on its case's table.
    std::istringstream lines(guide());
    // Holds the table of the latest case, and stays empty until the first one is read.
    std::optional<FrequencyTable> table;
    int checks = 0;
    for (std::string line; std::getline(lines, line);) {
        // Only lines that begin exactly like this are taken as log entries; the prose of the guide
        // and events indented or written with other spacing are skipped.
        if (line.rfind("{\"event\":", 0) != 0) {
            continue;
        }
        const auto event = nlohmann::json::parse(line);
        if (event["event"] == "case") {
            table = FrequencyTable{};
            for (std::size_t i = 0; i < 10; ++i) {
                table->frequency[i] = event["frequencies"][i].get<float>();
            }
        } else if (event["event"] == "estimate") {
            // An estimate logged before any case has no table to be judged on.
            ASSERT_TRUE(table);
            // The log names its target in Catalan whatever the guide's language. Any target other
            // than this one is judged as the median.
            const std::vector<int> accepted = acceptedColumns(*table, event["target"] == "MITJANA");
            const int column = event["arrowColumn"].get<int>();
            EXPECT_EQ(std::find(accepted.begin(), accepted.end(), column) != accepted.end(),
                      event["accepted"].get<bool>())
                << line;
            ++checks;
        }
    }
    // Without this, a guide that had lost its sample log would pass with nothing checked.
    EXPECT_GT(checks, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, GuideAcceptance, testing::ValuesIn(guides),
                         [](const testing::TestParamInfo<Guide>& info) {
                             const std::string file = info.param.file;
                             std::string name;
                             for (const char c : file.substr(0, file.find('.'))) {
                                 // GoogleTest takes only letters, digits and underscores in these
                                 // names, so "guia-professorat.md" becomes "guiaprofessorat".
                                 if (c != '-') {
                                     name += c;
                                 }
                             }
                             return name;
                         });

} // namespace
} // namespace zq
