#include "chart/EstimationSetup.h"
#include "chart/Chart.h"
#include "chart/GraphicText.h"

#include "ChartScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace zq::test {
namespace {

constexpr std::array<const char*, 11> arrowShape = {
    "...#...", "..###..", "..###..", ".#####.", ".#####.", "#######",
    "..###..", "..###..", "..###..", "..###..", "..###..",
};

constexpr Rect buildingArea{45, 157, 51, 167};
constexpr Rect headingArea{100, 0, 192, 7};
constexpr Rect readoutBox{4, 149, 34, 162};
constexpr Rect promptArea{104, 191, 215, 198};

const std::string heading = "ESTIMACI\xE0 DE LA ";

int word(const ArrowSprite& arrow, std::size_t at) {
    return arrow.image[at] | arrow.image[at + 1] << 8;
}

// Pixel (column, row) of the 7x11 sprite: 2 bits each, rows of 2 bytes.
int spritePixel(const ArrowSprite& arrow, int column, int row) {
    const std::uint8_t byte =
        arrow.image[4 + static_cast<std::size_t>(row) * 2 + static_cast<std::size_t>(column / 4)];
    return (byte >> (6 - 2 * (column % 4))) & 3;
}

void expectArrowAlone(const ArrowSprite& arrow) {
    EXPECT_EQ(word(arrow, 0), 14); // 7 pixels of 2 bits
    EXPECT_EQ(word(arrow, 2), 11);
    for (int row = 0; row < 11; ++row) {
        for (int column = 0; column < 7; ++column) {
            const bool lit = arrowShape[static_cast<std::size_t>(row)][column] == '#';
            EXPECT_EQ(spritePixel(arrow, column, row), lit ? 2 : 0)
                << "column " << column << " row " << row;
        }
    }
    // The padding pixel of each row stays empty too.
    for (int row = 0; row < 11; ++row) {
        EXPECT_EQ(spritePixel(arrow, 7, row), 0) << "row " << row;
    }
}

// Pixels outside the given rectangles that differ between two screens.
int changesOutside(const std::vector<int>& before, const std::vector<int>& after,
                   std::initializer_list<Rect> allowed) {
    int changes = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            bool inAllowed = false;
            for (const Rect& r : allowed) {
                inAllowed = inAllowed || r.contains(x, y);
            }
            const std::size_t i = static_cast<std::size_t>(y * 320 + x);
            changes += !inAllowed && before[i] != after[i] ? 1 : 0;
        }
    }
    return changes;
}

FrequencyTable exampleTwelve() {
    FrequencyTable table;
    for (int i = 1; i <= 10; ++i) {
        table[i] = static_cast<float>(i);
    }
    return table;
}

void expectReadyForTheSweep(const Machine& machine, const std::string& targetName) {
    // The heading in magenta, and nothing else on its row.
    expectText(machine, heading + targetName, 100, 0, 2, 0);
    EXPECT_EQ(pixelsNotOf(machine, {193, 0, 319, 7}, 0), 0);
    EXPECT_EQ(pixelsNotOf(machine, {0, 0, 98, 7}, 0), 0);
    // No arrow left where it was built.
    EXPECT_EQ(pixelsNotOf(machine, buildingArea, 0), 0);
    // The readout box: a magenta outline around an empty inside.
    EXPECT_EQ(pixelsNotOf(machine, {4, 149, 34, 149}, 2), 0);
    EXPECT_EQ(pixelsNotOf(machine, {4, 162, 34, 162}, 2), 0);
    EXPECT_EQ(pixelsNotOf(machine, {4, 149, 4, 162}, 2), 0);
    EXPECT_EQ(pixelsNotOf(machine, {34, 149, 34, 162}, 2), 0);
    EXPECT_EQ(pixelsNotOf(machine, {5, 150, 33, 161}, 0), 0);
    // The stop prompt in white on the bottom line.
    expectText(machine, "per parar premeu l'espaiador", 104, 191, 3, 0);
    EXPECT_EQ(pixelsNotOf(machine, {0, 191, 102, 199}, 0), 0);
    EXPECT_EQ(pixelsNotOf(machine, {216, 191, 319, 199}, 0), 0);
}

class FirstEstimation : public ::testing::TestWithParam<EstimateTarget> {};

TEST_P(FirstEstimation, LeavesHeadingEmptyBoxAndPromptAndNoArrow) {
    ScriptedMachine m("");
    drawChart(m.machine, catalanLesson, programFont(), exampleTwelve());
    const std::vector<int> chart = screenPixels(m.machine);

    const ArrowSprite arrow =
        prepareEstimation(m.machine, catalanLesson, programFont(), GetParam());
    const bool mean = GetParam() == EstimateTarget::Mean;

    expectArrowAlone(arrow);
    expectReadyForTheSweep(m.machine, mean ? "MITJANA" : "MEDIANA");
    EXPECT_EQ(changesOutside(chart, screenPixels(m.machine), {headingArea, readoutBox, promptArea}),
              0);
}

INSTANTIATE_TEST_SUITE_P(EstimationSetup, FirstEstimation,
                         ::testing::Values(EstimateTarget::Mean, EstimateTarget::Median));

TEST(EstimationSetup, SpritePutAtColumnMinusThreeHasItsTipThereUnderTheStrip) {
    ScriptedMachine m("");
    drawChart(m.machine, catalanLesson, programFont(), exampleTwelve());
    const ArrowSprite arrow =
        prepareEstimation(m.machine, catalanLesson, programFont(), EstimateTarget::Mean);
    const std::vector<int> ready = screenPixels(m.machine);

    m.machine.graphics().putImage(Point{190 - 3, arrowTop}, arrow.image);
    for (int row = 0; row < 11; ++row) {
        for (int column = 0; column < 7; ++column) {
            const bool lit = arrowShape[static_cast<std::size_t>(row)][column] == '#';
            EXPECT_EQ(pixelAt(m.machine, 187 + column, 157 + row), lit ? 2 : 0);
        }
    }
    EXPECT_EQ(pixelAt(m.machine, 190, 157), 2);
    EXPECT_EQ(changesOutside(ready, screenPixels(m.machine), {{187, 157, 193, 167}}), 0);
    m.machine.graphics().putImage(Point{190 - 3, arrowTop}, arrow.image);
    EXPECT_EQ(screenPixels(m.machine), ready);
}

// The chart after a first estimate accepted at `column`, with the pupil gone on
// to the other parameter: the arrow removed, the readout box blacked out, the
// white marker with its label below the axis, the heading and success message
// blanked.
void acceptFirstEstimateAt(Machine& machine, const ArrowSprite& arrow, int column,
                           std::string_view label) {
    GraphicsScreen& screen = machine.graphics();
    const auto c = static_cast<float>(column);
    // The sweep stopped here, and the message line was cleared.
    screen.putImage(Point{c - 3, arrowTop}, arrow.image);
    screen.drawLine(Point{0, 191}, Point{639, 199}, 0, LineKind::FilledBox);

    drawGraphicText(machine, programFont(), "Aproximaci\xA2 correcta!", 104, 16, 2);
    screen.putImage(Point{c - 3, arrowTop}, arrow.image);
    screen.drawLine(Point{4, 149}, Point{34, 162}, 0, LineKind::FilledBox);
    const auto length = static_cast<float>(label.size());
    drawGraphicText(machine, programFont(), label, c - 2.5f * length + 2, 168, 3);
    screen.drawLine(Point{c, 157}, Point{c, 165}, 3);
    screen.drawLine(std::nullopt, Offset{-2, -2}, 3);
    screen.drawLine(std::nullopt, Offset{2, 2}, 3);
    screen.drawLine(std::nullopt, Offset{2, -2}, 3);

    machine.locate(1, 1);
    machine.writeBlanks(39);
    machine.locate(3, 9);
    machine.writeBlanks(22);
}

struct MarkerCase {
    int column;
    const char* label;
    std::vector<std::array<int, 2>> headInBuildingArea;
};

void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << "marker at column " << c.column;
}

class SecondEstimation : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(SecondEstimation, CapturesACleanArrowAndKeepsTheMarkersWholeHead) {
    const MarkerCase& c = GetParam();
    ScriptedMachine m("");
    drawChart(m.machine, catalanLesson, programFont(), exampleTwelve());
    const ArrowSprite first =
        prepareEstimation(m.machine, catalanLesson, programFont(), EstimateTarget::Mean);
    acceptFirstEstimateAt(m.machine, first, c.column, c.label);

    // The head of the marker does reach into where the arrow is built.
    int headPixels = 0;
    for (int y = buildingArea.top; y <= buildingArea.bottom; ++y) {
        for (int x = buildingArea.left; x <= buildingArea.right; ++x) {
            headPixels += pixelAt(m.machine, x, y) != 0 ? 1 : 0;
        }
    }
    ASSERT_EQ(headPixels, static_cast<int>(c.headInBuildingArea.size()));
    for (const auto& [x, y] : c.headInBuildingArea) {
        ASSERT_EQ(pixelAt(m.machine, x, y), 3) << x << "," << y;
    }
    const std::vector<int> before = screenPixels(m.machine);

    const ArrowSprite second =
        prepareEstimation(m.machine, catalanLesson, programFont(), EstimateTarget::Median);

    expectArrowAlone(second);
    EXPECT_EQ(second.image, first.image);
    // The marker, its head in the building area included, is untouched.
    EXPECT_EQ(
        changesOutside(before, screenPixels(m.machine), {headingArea, readoutBox, promptArea}), 0);
    for (const auto& [x, y] : c.headInBuildingArea) {
        EXPECT_EQ(pixelAt(m.machine, x, y), 3) << x << "," << y;
    }
    expectText(m.machine, heading + "MEDIANA", 100, 0, 2, 0);
    EXPECT_EQ(pixelsNotOf(m.machine, {5, 150, 33, 161}, 0), 0);
    expectText(m.machine, "per parar premeu l'espaiador", 104, 191, 3, 0);
}

INSTANTIATE_TEST_SUITE_P(EstimationSetup, SecondEstimation,
                         ::testing::Values(MarkerCase{52, "MITJANA=1", {{50, 163}, {51, 164}}},
                                           MarkerCase{53, "MITJANA=1.04", {{51, 163}}}),
                         [](const auto& info) { return std::to_string(info.param.column); });

} // namespace
} // namespace zq::test
