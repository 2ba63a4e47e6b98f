#include "screens/TargetOptions.h"

#include "chart/Chart.h"
#include "model/DistributionStats.h"
#include "model/PreparedExamples.h"
#include "platform/headless/HeadlessFrontEnd.h"
#include "screens/ScreenChecks.h"
#include "screens/TextTools.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zq::test {
namespace {

// Example 12 (frequencies 1 to 10): mean 7, median 7.428571.
const DistributionStats example12 = computeStats(loadExample(12));

// Runs the options screen on a script; nullopt when it was still waiting for a
// key when the script ran out.
std::optional<TargetChoice> runOptions(ScriptedMachine& m) {
    try {
        return chooseTargetOptions(m.machine, catalanLesson, example12);
    } catch (const ScriptEnded&) {
        return std::nullopt;
    }
}

TEST(TargetOptions, FirstQuestionWaitsWithTheCursorAfterThePrompt) {
    ScriptedMachine m("");
    ASSERT_FALSE(runOptions(m));
    const Machine& screen = m.machine;
    EXPECT_EQ(screen.display().mode, DisplayMode::Text);
    EXPECT_EQ(screen.display().border, 1);
    EXPECT_EQ(textAt(screen, 8, 20, 13), "O P C I O N S");
    EXPECT_EQ(textAt(screen, 11, 25, 24), "1. Aproximar la MITJANA.");
    EXPECT_EQ(textAt(screen, 13, 25, 24), "2. Aproximar la MEDIANA.");
    EXPECT_EQ(textAt(screen, 16, 20, 26), "Opci\xa2 que es tria (1,2)?  ");
    EXPECT_EQ(textAt(screen, 19, 1, 80), std::string(80, ' '));
    const Cursor& cursor = screen.display().cursor;
    EXPECT_EQ(cursor.row, 16);
    EXPECT_EQ(cursor.column, 45);
    EXPECT_TRUE(cursor.visible);
    for (int column = 20; column < 45; ++column) {
        const TextCell& cell = screen.display().text.cell(16, column);
        EXPECT_EQ(cell.foreground, 7);
        EXPECT_EQ(cell.background, 1);
    }

    // The heading box is the common one of the blue screens.
    ScriptedMachine heading("");
    drawScreenHeading(heading.machine, catalanLesson, true);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(textRow(screen, row), textRow(heading.machine, row)) << "row " << row;
    }
}

TEST(TargetOptions, FirstQuestionDropsEveryKeyButOneAndTwo) {
    ScriptedMachine waiting("");
    ASSERT_FALSE(runOptions(waiting));
    for (const char* keys : {"3", "enter", "esc", "a", "S", "left", "home", "0", "space tab 9"}) {
        ScriptedMachine m(keys);
        ASSERT_FALSE(runOptions(m)) << keys;
        EXPECT_TRUE(sameTextScreen(m.machine, waiting.machine)) << keys;
        EXPECT_EQ(m.machine.beepCount(), 0) << keys;
    }
}

TEST(TargetOptions, DigitIsEchoedAndSecondQuestionNamesBothParameters) {
    struct Case {
        const char* digit;
        const char* other;
        const char* target;
    };
    for (const Case& c : {Case{"2", "MITJANA", "MEDIANA"}, Case{"1", "MEDIANA", "MITJANA"}}) {
        ScriptedMachine m(c.digit);
        ASSERT_FALSE(runOptions(m));
        const Machine& screen = m.machine;
        EXPECT_EQ(textAt(screen, 16, 45, 1), c.digit);
        EXPECT_EQ(textAt(screen, 19, 20, 46),
                  std::string("Voleu  visualitzar  el  valor  de la  ") + c.other + " ");
        EXPECT_EQ(textAt(screen, 20, 20, 48),
                  std::string("mentre aproximeu el valor de la ") + c.target + " (S-N)?  ");
        EXPECT_EQ(screen.display().cursor.row, 20);
        EXPECT_EQ(screen.display().cursor.column, 67);
        EXPECT_TRUE(screen.display().cursor.visible);
    }
}

TEST(TargetOptions, SecondQuestionDropsEveryKeyButSAndN) {
    ScriptedMachine waiting("2");
    ASSERT_FALSE(runOptions(waiting));
    for (const char* keys : {"2 1", "2 2", "2 Y", "2 enter", "2 right", "2 esc", "2 3 y x"}) {
        ScriptedMachine m(keys);
        ASSERT_FALSE(runOptions(m)) << keys;
        EXPECT_TRUE(sameTextScreen(m.machine, waiting.machine)) << keys;
    }
}

TEST(TargetOptions, AnswersFillTheChoiceAndClearTheScreenAtOnce) {
    struct Case {
        const char* keys;
        EstimateTarget target;
        const char* targetName;
        const char* otherName;
        std::array<float, 2> values;
        int otherDisplay;
    };
    const float mean = 7.0F;
    const float median = 7.428571F;
    const std::vector<Case> cases = {
        {"1 N", EstimateTarget::Mean, "MITJANA", "MEDIANA", {mean, median}, 1},
        {"1 n", EstimateTarget::Mean, "MITJANA", "MEDIANA", {mean, median}, 1},
        {"1 S", EstimateTarget::Mean, "MITJANA", "MEDIANA", {mean, median}, 3},
        {"1 s", EstimateTarget::Mean, "MITJANA", "MEDIANA", {mean, median}, 3},
        {"2 N", EstimateTarget::Median, "MEDIANA", "MITJANA", {median, mean}, 2},
        {"2 n", EstimateTarget::Median, "MEDIANA", "MITJANA", {median, mean}, 2},
        {"2 S", EstimateTarget::Median, "MEDIANA", "MITJANA", {median, mean}, 3},
        {"2 s", EstimateTarget::Median, "MEDIANA", "MITJANA", {median, mean}, 3},
        {"esc 2 Y 1 s", EstimateTarget::Median, "MEDIANA", "MITJANA", {median, mean}, 3},
    };
    for (const Case& c : cases) {
        ScriptedMachine m(c.keys);
        const std::optional<TargetChoice> choice = runOptions(m);
        ASSERT_TRUE(choice) << c.keys;
        EXPECT_EQ(choice->target, c.target) << c.keys;
        EXPECT_EQ(choice->targetName, c.targetName) << c.keys;
        EXPECT_EQ(choice->otherName, c.otherName) << c.keys;
        EXPECT_FLOAT_EQ(choice->parameter(1), c.values[0]) << c.keys;
        EXPECT_FLOAT_EQ(choice->parameter(2), c.values[1]) << c.keys;
        EXPECT_EQ(static_cast<int>(choice->otherDisplay), c.otherDisplay) << c.keys;
        // Nothing of the questions, nor the answer, is left on the screen.
        EXPECT_TRUE(emptyTextScreen(m.machine, 7, 1)) << c.keys;
        EXPECT_EQ(m.machine.display().border, 1) << c.keys;
        EXPECT_TRUE(m.machine.display().cursor.visible) << c.keys;
        EXPECT_TRUE(m.frontEnd.scriptFinished()) << c.keys;
    }
}

// The marker of the other parameter on the chart of a table.
struct MarkerCase {
    std::array<float, 10> frequencies;
    EstimateTarget target;
    const char* label;
    float column; // of the other parameter
    float labelX; // column - 2.5 * label length + 2
};

class OtherParameterMarker : public testing::TestWithParam<MarkerCase> {};

TEST_P(OtherParameterMarker, LabelCentredUnderTheShaftAndHeadPointingDown) {
    const MarkerCase& c = GetParam();
    const DistributionStats stats = computeStats(FrequencyTable{c.frequencies});
    const bool meanIsTarget = c.target == EstimateTarget::Mean;
    ASSERT_EQ(meanIsTarget ? stats.medianColumn : stats.meanColumn, c.column);

    TargetChoice choice;
    choice.target = c.target;
    choice.targetName = meanIsTarget ? "MITJANA" : "MEDIANA";
    choice.otherName = meanIsTarget ? "MEDIANA" : "MITJANA";
    choice.parameterValue =
        meanIsTarget ? std::array{stats.mean, stats.median} : std::array{stats.median, stats.mean};
    choice.otherDisplay = OtherDisplay::Requested;

    ScriptedMachine m("");
    drawChart(m.machine, catalanLesson, programFont(), FrequencyTable{c.frequencies});
    ScriptedMachine chartOnly("");
    drawChart(chartOnly.machine, catalanLesson, programFont(), FrequencyTable{c.frequencies});
    drawOtherParameterMarker(m.machine, programFont(), stats, choice);
    const Machine& screen = m.machine;

    // The label, and nothing else, on its rows; its first glyph (M: #.#. on
    // its top row) starts at the label's x rounded to a whole pixel.
    EXPECT_TRUE(showsTextAlone(screen, c.label, c.labelX, 179, 3));
    const int left = static_cast<int>(std::floor(c.labelX + 0.5F));
    EXPECT_EQ(pixelAt(screen, left - 1, 179), 0);
    EXPECT_EQ(pixelAt(screen, left, 179), 3);
    EXPECT_EQ(pixelAt(screen, left + 1, 179), 0);
    EXPECT_EQ(pixelAt(screen, left + 2, 179), 3);
    EXPECT_EQ(pixelAt(screen, left, 185), 3);

    // Shaft from row 157 to 177 and the two strokes of the head, magenta.
    const int col = static_cast<int>(c.column);
    for (int y = 157; y <= 177; ++y) {
        EXPECT_EQ(pixelAt(screen, col, y), 2) << "shaft row " << y;
    }
    EXPECT_EQ(pixelAt(screen, col, 178), 0);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {col - 2, 175}, {col - 1, 176}, {col + 1, 176}, {col + 2, 175}}) {
        EXPECT_EQ(pixelAt(screen, x, y), 2) << "head at " << x << "," << y;
    }
    for (int y = 157; y <= 174; ++y) {
        EXPECT_EQ(pixelAt(screen, col - 1, y), 0);
        EXPECT_EQ(pixelAt(screen, col + 1, y), 0);
    }
    // The chart itself is untouched.
    EXPECT_TRUE(sameArea(screen, chartOnly.machine, 0, 0, 319, 156));
}

INSTANTIATE_TEST_SUITE_P(
    Labels, OtherParameterMarker,
    testing::Values(
        // Mean 6.3 (column 179), median the target: 11 characters, x = c - 25.5.
        MarkerCase{
            {0, 0, 0, 0, 0, 7, 3, 0, 0, 0}, EstimateTarget::Median, "MITJANA=6.3", 179, 153.5F},
        // Median 5.25 (column 154), mean the target: 12 characters, x = c - 28.
        MarkerCase{{2, 0, 0, 0, 4, 4, 0, 0, 0, 0}, EstimateTarget::Mean, "MEDIANA=5.25", 154, 126},
        // Example 12: median 7.428571 shown to two decimals at column 206.
        MarkerCase{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, EstimateTarget::Mean, "MEDIANA=7.43", 206, 178},
        // A whole mean has no decimal point.
        MarkerCase{
            {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, EstimateTarget::Median, "MITJANA=7", 196, 175.5F}));

} // namespace
} // namespace zq::test
