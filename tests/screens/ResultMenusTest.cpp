#include "screens/ResultMenus.h"

#include "chart/Chart.h"
#include "chart/EstimationSetup.h"
#include "model/DistributionStats.h"
#include "model/PreparedExamples.h"
#include "platform/headless/HeadlessFrontEnd.h"
#include "screens/FunctionKeyHandlers.h"
#include "screens/ScreenChecks.h"
#include "screens/TargetOptions.h"
#include "screens/TextTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zq::test {
namespace {

// Mean 5.25 (column 154), median 5.1666... (column 152).
const FrequencyTable meanOf525{{0, 0, 0, 0, 3, 1, 0, 0, 0, 0}};
// Example 8: mean 5.23 (column 154), median 4 (column 124), far enough apart for
// both markers and labels to stand clear of each other.
const FrequencyTable example8 = loadExample(8);

TargetChoice choiceFor(const DistributionStats& stats, EstimateTarget target, int otherDisplay) {
    TargetChoice choice;
    const bool mean = target == EstimateTarget::Mean;
    choice.target = target;
    choice.targetName = mean ? "MITJANA" : "MEDIANA";
    choice.otherName = mean ? "MEDIANA" : "MITJANA";
    choice.parameterValue =
        mean ? std::array{stats.mean, stats.median} : std::array{stats.median, stats.mean};
    choice.otherDisplay = static_cast<OtherDisplay>(otherDisplay);
    return choice;
}

// A case on the chart screen up to an accepted estimate: the chart, the other
// parameter's marker when asked for, the estimation set up and the arrow
// standing at the accepted column with its value in the readout box.
class AcceptedCase {
  public:
    AcceptedCase(std::string_view keys, const FrequencyTable& table, EstimateTarget target,
                 int otherDisplay = 0)
        : scripted_(std::make_unique<ScriptedMachine>(keys)), stats(computeStats(table)),
          choice(choiceFor(stats, target,
                           otherDisplay == 0 ? static_cast<int>(target) : otherDisplay)) {
        drawChart(machine(), catalanLesson, programFont(), table);
        if (otherShown(choice.otherDisplay)) {
            drawOtherParameterMarker(machine(), programFont(), stats, choice);
        }
        machine().onFunctionKey(9, [this] { abandonCase(machine(), events); });
        machine().enableFunctionKey(9);
    }

    Machine& machine() { return scripted_->machine; }
    const HeadlessFrontEnd& frontEnd() const { return scripted_->frontEnd; }

    void estimateAt(float column) {
        arrow = prepareEstimation(machine(), catalanLesson, programFont(), choice.target);
        GraphicsScreen& g = machine().graphics();
        g.putImage(Point{column - 3, 157}, arrow.image);
        drawGraphicText(machine(), programFont(), "5.17", 12, 152, 3);
        g.drawLine(Point{0, 191}, Point{639, 199}, 0, LineKind::FilledBox);
        arrowColumn = column;
    }

    // nullopt when the program was still waiting for a key at the script's end.
    std::optional<NextStep> accept() {
        try {
            return showAcceptedEstimate(AcceptedEstimate{machine(), catalanLesson, programFont(),
                                                         arrow, chartSave, stats, choice,
                                                         passNumber, arrowColumn, events});
        } catch (const ScriptEnded&) {
            return std::nullopt;
        }
    }

    // A copy of the four-colour screen as it stands.
    std::unique_ptr<ScriptedMachine> snapshot() const {
        auto copy = std::make_unique<ScriptedMachine>("");
        copy->machine.setMode(1);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                copy->machine.graphics().setRawPixel(x, y, pixelAt(scripted_->machine, x, y));
            }
        }
        return copy;
    }

  private:
    std::unique_ptr<ScriptedMachine> scripted_;

  public:
    DistributionStats stats;
    TargetChoice choice;
    ArrowSprite arrow{};
    ChartSaveBuffer chartSave{};
    int passNumber = 1;
    float arrowColumn = 0;
    RecordingEvents events;
};

// Whether the 7 columns around c from row 157 to row bottom + 1 show a marker of
// this colour with its head pointing down at (c, bottom), and nothing else.
testing::AssertionResult showsMarker(const Machine& machine, int c, int bottom, int colour) {
    for (int y = 157; y <= bottom + 1; ++y) {
        for (int x = c - 3; x <= c + 3; ++x) {
            const bool shaft = x == c && y <= bottom;
            const bool head = (std::abs(x - c) == 1 && y == bottom - 1) ||
                              (std::abs(x - c) == 2 && y == bottom - 2);
            const int expected = shaft || head ? colour : 0;
            if (pixelAt(machine, x, y) != expected) {
                return testing::AssertionFailure()
                       << "pixel (" << x << "," << y << ") is " << pixelAt(machine, x, y)
                       << ", expected " << expected;
            }
        }
    }
    return testing::AssertionSuccess();
}

TEST(AcceptedEstimate, FirstPassMarksTheValueUnderTheAxisAndPauses) {
    AcceptedCase c("", meanOf525, EstimateTarget::Mean);
    c.estimateAt(154);
    ASSERT_FALSE(c.accept());
    const Machine& screen = c.machine();

    // The success message in magenta, on the left of the ruler.
    EXPECT_TRUE(showsTextAlone(screen, "Aproximaci\xa2 correcta!", 104, 16, 2, 0, 290));
    // The arrow gives way to the short white marker; the readout box is black.
    EXPECT_TRUE(showsMarker(screen, 154, 165, 3));
    EXPECT_TRUE(areaIs(screen, 0, 4, 149, 34, 162));
    // MITJANA=5.25 has 12 characters: from x = 154 - 28, row 168, in white.
    EXPECT_TRUE(showsTextAlone(screen, "MITJANA=5.25", 126, 168, 3));
    EXPECT_EQ(pixelAt(screen, 125, 168), 0);
    EXPECT_EQ(pixelAt(screen, 126, 168), 3);
    EXPECT_EQ(pixelAt(screen, 127, 168), 0);
    EXPECT_EQ(pixelAt(screen, 128, 168), 3);
    EXPECT_TRUE(areaIs(screen, 0, 0, 176, 319, 190));
    // The pause has begun.
    EXPECT_TRUE(showsTextAlone(screen, "Premeu l'espaiador", 120, 191, 3));
}

TEST(AcceptedEstimate, WholeValuesHaveNoDecimalPoint) {
    // Median 4 of example 8, accepted at its column 124: MEDIANA=4, 9 characters.
    AcceptedCase c("", example8, EstimateTarget::Median);
    c.estimateAt(124);
    ASSERT_FALSE(c.accept());
    EXPECT_TRUE(showsTextAlone(c.machine(), "MEDIANA=4", 103.5F, 168, 3));
    EXPECT_EQ(pixelAt(c.machine(), 104, 168), 3);
    EXPECT_EQ(pixelAt(c.machine(), 103, 168), 0);
}

std::string padded(std::string text) {
    text.resize(40, ' ');
    return text;
}

TEST(ResultMenu, CoversTheUpperChartWithTheFourOptions) {
    AcceptedCase paused("", example8, EstimateTarget::Mean);
    paused.estimateAt(154);
    ASSERT_FALSE(paused.accept());
    AcceptedCase c("space", example8, EstimateTarget::Mean);
    c.estimateAt(154);
    const auto chart = c.snapshot();
    ASSERT_FALSE(c.accept());
    const Machine& screen = c.machine();

    const std::vector<std::pair<int, std::string>> lines = {
        {3, "O P C I O N S"},
        {6, "   1. Aproximar la MEDIANA."},
        {7, "   2. Veure el valor de la MEDIANA."},
        {8, "   3. Fer un altre cas."},
        {9, "   4. Acabar l'execucio del programa."},
        {12, "Opcio escollida (1,2,3,4)?"},
    };
    // Rows 1..18 of the 40x25 grid cover y 0..143: only the menu is left there.
    for (int row = 1; row <= 18; ++row) {
        std::string expected;
        for (const auto& [r, text] : lines) {
            if (r == row) {
                expected = text;
            }
        }
        EXPECT_EQ(gridText(screen, row, 1, 40), padded(expected)) << "row " << row;
    }
    EXPECT_TRUE(areaIs(screen, 0, 0, 144, 319, 144));
    // Below, the strip and the marker of the pause stay; the bottom line is clear.
    EXPECT_TRUE(sameArea(screen, chart->machine, 0, 145, 319, 148));
    EXPECT_TRUE(sameArea(screen, paused.machine(), 0, 145, 319, 190));
    EXPECT_TRUE(areaIs(screen, 0, 0, 191, 319, 199));
}

TEST(ResultMenu, DropsEveryKeyButOneToFour) {
    AcceptedCase waiting("space", example8, EstimateTarget::Mean);
    waiting.estimateAt(154);
    ASSERT_FALSE(waiting.accept());
    for (const char* keys : {"space 0", "space 5", "space 9", "space a", "space S", "space left",
                             "space home", "space enter", "space esc x . -"}) {
        AcceptedCase c(keys, example8, EstimateTarget::Mean);
        c.estimateAt(154);
        ASSERT_FALSE(c.accept()) << keys;
        EXPECT_TRUE(sameArea(c.machine(), waiting.machine(), 0, 0, 319, 199)) << keys;
        EXPECT_EQ(static_cast<int>(c.choice.otherDisplay), 1) << keys;
        EXPECT_EQ(c.passNumber, 1) << keys;
        EXPECT_EQ(c.machine().beepCount(), 0) << keys;
        EXPECT_TRUE(c.frontEnd().scriptFinished()) << keys;
    }
}

TEST(ResultMenu, OptionOneBringsTheChartBackForTheOtherParameter) {
    AcceptedCase c("space 1", example8, EstimateTarget::Median);
    c.estimateAt(124);
    const auto chart = c.snapshot();
    ASSERT_EQ(c.accept(), NextStep::OtherParameter);
    const Machine& screen = c.machine();

    EXPECT_EQ(c.choice.target, EstimateTarget::Mean);
    EXPECT_EQ(c.choice.targetName, "MITJANA");
    EXPECT_EQ(c.choice.otherName, "MITJANA");
    EXPECT_EQ(c.passNumber, 2);
    EXPECT_EQ(static_cast<int>(c.choice.otherDisplay), 5);
    EXPECT_FLOAT_EQ(c.choice.parameter(1), 4.0F);
    EXPECT_FLOAT_EQ(c.choice.parameter(2), 5.23F);

    // The heading row and the success message are gone; the rest of the chart
    // is as it was before the menu covered it.
    EXPECT_TRUE(areaIs(screen, 0, 0, 0, 319, 7));
    EXPECT_TRUE(areaIs(screen, 0, 0, 16, 290, 23));
    EXPECT_TRUE(sameArea(screen, chart->machine, 0, 8, 319, 148));
    EXPECT_TRUE(sameArea(screen, chart->machine, 35, 149, 319, 156));
    EXPECT_TRUE(areaIs(screen, 0, 4, 149, 34, 162));
    // The first marker and its label stay below the axis.
    EXPECT_TRUE(showsMarker(screen, 124, 165, 3));
    EXPECT_TRUE(showsTextAlone(screen, "MEDIANA=4", 103.5F, 168, 3));
    EXPECT_TRUE(areaIs(screen, 0, 0, 176, 319, 199));
}

TEST(ResultMenu, SecondPassMarksBelowTheFirstAndEndsInTheClosingMenu) {
    AcceptedCase c("space 1", example8, EstimateTarget::Median);
    c.estimateAt(124);
    ASSERT_EQ(c.accept(), NextStep::OtherParameter);
    c.estimateAt(154);
    ASSERT_FALSE(c.accept());
    const Machine& screen = c.machine();

    EXPECT_TRUE(showsTextAlone(screen, "Aproximaci\xa2 correcta!", 104, 16, 2, 0, 290));
    // Pass 2: magenta down to row 177, MITJANA=5.23 from x = 154 - 28 at row 179.
    EXPECT_TRUE(showsMarker(screen, 154, 177, 2));
    EXPECT_TRUE(showsTextAlone(screen, "MITJANA=5.23", 126, 179, 3));
    // Pass 1's white marker and label are still there.
    EXPECT_TRUE(showsMarker(screen, 124, 165, 3));
    EXPECT_TRUE(showsTextAlone(screen, "MEDIANA=4", 103.5F, 168, 3, 0, 150));
    EXPECT_TRUE(areaIs(screen, 0, 4, 149, 34, 162));

    AcceptedCase closing("space 1 space", example8, EstimateTarget::Median);
    closing.estimateAt(124);
    ASSERT_EQ(closing.accept(), NextStep::OtherParameter);
    closing.estimateAt(154);
    ASSERT_FALSE(closing.accept());
    EXPECT_EQ(closing.machine().display().mode, DisplayMode::Text);
    EXPECT_EQ(textAt(closing.machine(), 11, 25, 19), "1. Fer un altre cas");
}

TEST(ResultMenu, OptionTwoShowsTheMarkerThatTheOptionsScreenWouldHaveShown) {
    AcceptedCase askedAtStart("", example8, EstimateTarget::Mean, 3);
    askedAtStart.estimateAt(154);
    ASSERT_FALSE(askedAtStart.accept());

    AcceptedCase c("space 2", example8, EstimateTarget::Mean);
    c.estimateAt(154);
    ASSERT_FALSE(c.accept());
    // Back at the pause, with exactly the same screen.
    EXPECT_TRUE(sameArea(c.machine(), askedAtStart.machine(), 0, 0, 319, 199));
    EXPECT_EQ(static_cast<int>(c.choice.otherDisplay), 5);
    EXPECT_EQ(c.choice.target, EstimateTarget::Mean);
    EXPECT_EQ(c.passNumber, 1);

    AcceptedCase closing("space 2 space", example8, EstimateTarget::Mean);
    closing.estimateAt(154);
    ASSERT_FALSE(closing.accept());
    EXPECT_EQ(closing.machine().display().mode, DisplayMode::Text);
    EXPECT_EQ(textAt(closing.machine(), 13, 25, 33), "2. Acabar l'execuci\xa2 del programa");
}

TEST(ResultMenu, OptionThreeLeavesTheRestingTextScreenForANewCase) {
    AcceptedCase c("space 3", example8, EstimateTarget::Mean);
    c.estimateAt(154);
    ASSERT_EQ(c.accept(), NextStep::NewCase);
    EXPECT_TRUE(emptyTextScreen(c.machine(), 7, 1));
    EXPECT_EQ(c.machine().display().border, 1);
    EXPECT_FALSE(c.machine().display().cursor.visible);
    EXPECT_EQ(c.passNumber, 1);
    EXPECT_EQ(static_cast<int>(c.choice.otherDisplay), 1);
}

TEST(ResultMenu, OptionFourEndsTheProgram) {
    AcceptedCase c("space 4", example8, EstimateTarget::Mean);
    c.estimateAt(154);
    EXPECT_THROW(c.accept(), ProgramQuit);
    EXPECT_TRUE(emptyTextScreen(c.machine(), 7, 0));
    EXPECT_EQ(c.machine().display().border, 0);
    EXPECT_EQ(c.events.quits, 1);
}

TEST(ResultMenu, FunctionKeyNineAbandonsTheCase) {
    AcceptedCase c("space f9", example8, EstimateTarget::Mean);
    c.estimateAt(154);
    EXPECT_THROW(c.accept(), CaseAbandoned);
    EXPECT_EQ(c.machine().display().mode, DisplayMode::Text);
    EXPECT_EQ(textRow(c.machine(), 9), std::string(80, ' '));
    EXPECT_EQ(c.events.abandons, 1);
}

TEST(ClosingMenu, FollowsThePauseWhenTheOtherParameterWasShownFromTheStart) {
    AcceptedCase c("space", example8, EstimateTarget::Mean, 3);
    c.estimateAt(154);
    ASSERT_FALSE(c.accept());
    const Machine& screen = c.machine();
    ASSERT_EQ(screen.display().mode, DisplayMode::Text);
    EXPECT_EQ(screen.display().border, 1);
    EXPECT_EQ(textAt(screen, 8, 20, 13), "O P C I O N S");
    EXPECT_EQ(textAt(screen, 11, 25, 20), "1. Fer un altre cas ");
    EXPECT_EQ(textAt(screen, 13, 25, 34), "2. Acabar l'execuci\xa2 del programa ");
    EXPECT_EQ(textAt(screen, 16, 20, 26), "Opci\xa2 que es tria (1,2)?  ");
    for (const int row : {4, 5, 6, 7, 9, 10, 12, 14, 15, 17, 25}) {
        EXPECT_EQ(textRow(screen, row), std::string(80, ' ')) << "row " << row;
    }
    const TextCell& cell = screen.display().text.cell(11, 25);
    EXPECT_EQ(cell.foreground, 7);
    EXPECT_EQ(cell.background, 1);
    const Cursor& cursor = screen.display().cursor;
    EXPECT_EQ(cursor.row, 16);
    EXPECT_EQ(cursor.column, 45);
    EXPECT_TRUE(cursor.visible);

    ScriptedMachine heading("");
    drawScreenHeading(heading.machine, catalanLesson, true);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(textRow(screen, row), textRow(heading.machine, row)) << "row " << row;
    }
}

TEST(ClosingMenu, DropsEveryKeyButOneAndTwo) {
    AcceptedCase waiting("space", example8, EstimateTarget::Mean, 3);
    waiting.estimateAt(154);
    ASSERT_FALSE(waiting.accept());
    for (const char* keys :
         {"space 0", "space 3", "space 4", "space S", "space n", "space enter", "space left"}) {
        AcceptedCase c(keys, example8, EstimateTarget::Mean, 3);
        c.estimateAt(154);
        ASSERT_FALSE(c.accept()) << keys;
        EXPECT_TRUE(sameTextScreen(c.machine(), waiting.machine())) << keys;
        EXPECT_EQ(c.machine().beepCount(), 0) << keys;
    }
}

TEST(ClosingMenu, OneStartsANewCaseAndTwoEndsTheProgram) {
    AcceptedCase again("space 3 esc 1", example8, EstimateTarget::Mean, 3);
    again.estimateAt(154);
    ASSERT_EQ(again.accept(), NextStep::NewCase);
    EXPECT_TRUE(emptyTextScreen(again.machine(), 7, 1));
    EXPECT_EQ(again.machine().display().border, 1);
    EXPECT_FALSE(again.machine().display().cursor.visible);
    EXPECT_TRUE(again.frontEnd().scriptFinished());

    AcceptedCase quit("space 2", example8, EstimateTarget::Mean, 3);
    quit.estimateAt(154);
    EXPECT_THROW(quit.accept(), ProgramQuit);
    EXPECT_TRUE(emptyTextScreen(quit.machine(), 7, 0));
    EXPECT_EQ(quit.machine().display().border, 0);
    EXPECT_EQ(quit.events.quits, 1);
}
} // namespace
} // namespace zq::test
