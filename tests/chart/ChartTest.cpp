#include "chart/Chart.h"

#include "ChartScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace zq::test {
namespace {

constexpr Rect strip{42, 144, 280, 156};
constexpr Rect ruler{294, 16, 308, 144};

// Columns of the long and short ticks: values 1, 1.5, ... 10 and 1.25, ... 9.75.
std::vector<int> longTickColumns() {
    std::vector<int> xs;
    for (int x = 52; x <= 268; x += 12) {
        xs.push_back(x);
    }
    return xs;
}

std::vector<int> shortTickColumns() {
    std::vector<int> xs;
    for (int x = 58; x <= 262; x += 12) {
        xs.push_back(x);
    }
    return xs;
}

Rect barOf(int i, int frequency) {
    return {24 * i + 18, 144 - 8 * frequency, 24 * i + 40, 143};
}

FrequencyTable tableOf(std::array<float, 10> f) {
    FrequencyTable table;
    table.frequency = f;
    return table;
}

// Zeros next to full bars, the tallest bar and the ends of the axis.
const FrequencyTable edgeTable = tableOf({0, 14, 1, 0, 7, 12, 0, 3, 9, 0});

class ChartTest : public ::testing::Test {
  protected:
    void draw(const FrequencyTable& table) {
        drawChart(m.machine, catalanLesson, programFont(), table);
        table_ = table;
    }
    int at(int x, int y) const { return pixelAt(m.machine, x, y); }

    ScriptedMachine m{""};
    FrequencyTable table_;
};

TEST_F(ChartTest, EntersTheFourColourModeWithAClearedScreen) {
    m.machine.setMode(2);
    m.machine.graphics().drawLine(Point{0, 0}, Point{639, 199}, 1, LineKind::FilledBox);
    draw(tableOf({14, 14, 14, 14, 14, 14, 14, 14, 14, 14}));
    draw(edgeTable);
    EXPECT_EQ(m.machine.display().mode, DisplayMode::Graphics1);
    EXPECT_EQ(m.machine.graphics().width(), 320);
    // Nothing is lit outside the strip, the bars and the ruler; the bars of the
    // first table left nothing behind.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            bool inside = strip.contains(x, y) || ruler.contains(x, y);
            for (int i = 1; i <= 10; ++i) {
                const int f = static_cast<int>(table_[i]);
                inside = inside || (f > 0 && barOf(i, f).contains(x, y));
            }
            if (!inside) {
                EXPECT_EQ(at(x, y), 0) << x << "," << y;
            }
        }
    }
}

TEST_F(ChartTest, AxisStripIsCyanFromX42To280AndY144To156) {
    draw(edgeTable);
    // Row 144 carries neither labels nor ticks.
    EXPECT_EQ(pixelsNotOf(m.machine, {42, 144, 280, 144}, 1), 0);
    // The edges of the strip, between the labels and above the ticks.
    EXPECT_EQ(pixelsNotOf(m.machine, {42, 144, 50, 152}, 1), 0);
    EXPECT_EQ(pixelsNotOf(m.machine, {273, 144, 280, 156}, 1), 0);
    EXPECT_EQ(pixelsNotOf(m.machine, {42, 153, 51, 156}, 1), 0);
    EXPECT_EQ(pixelsNotOf(m.machine, {41, 140, 41, 160}, 0), 0);
    EXPECT_EQ(pixelsNotOf(m.machine, {281, 140, 281, 160}, 0), 0);
    EXPECT_EQ(pixelsNotOf(m.machine, {0, 157, 319, 157}, 0), 0);
}

TEST_F(ChartTest, AxisLabelsAreCentredOnTheirLongTicksAndShowMagenta) {
    draw(edgeTable);
    constexpr std::array<int, 10> labelX = {51, 75, 99, 122, 147, 171, 195, 219, 243, 265};
    for (int i = 1; i <= 10; ++i) {
        expectText(m.machine, std::to_string(i), labelX[static_cast<std::size_t>(i - 1)], 145, 2,
                   1);
    }
    // The two-digit label starts 2 pixels left of where the one-digit rule puts it.
    EXPECT_EQ(labelX[9], 24 * 10 + 27 - 2);
}

TEST_F(ChartTest, LongTicksRiseFourRowsAndShortTicksTwo) {
    draw(edgeTable);
    const std::vector<int> longs = longTickColumns();
    const std::vector<int> shorts = shortTickColumns();
    ASSERT_EQ(longs.size(), 19u);
    ASSERT_EQ(shorts.size(), 18u);
    for (const int x : longs) {
        SCOPED_TRACE(::testing::Message() << "long tick at x " << x);
        EXPECT_EQ(pixelsNotOf(m.machine, {x, 153, x, 156}, 2), 0);
        EXPECT_EQ(at(x, 152), 1);
    }
    for (const int x : shorts) {
        SCOPED_TRACE(::testing::Message() << "short tick at x " << x);
        EXPECT_EQ(pixelsNotOf(m.machine, {x, 155, x, 156}, 2), 0);
        EXPECT_EQ(at(x, 154), 1);
    }
    // Only the ticks are magenta on the bottom row of the strip.
    int magenta = 0;
    for (int x = strip.left; x <= strip.right; ++x) {
        magenta += at(x, 156) == 2 ? 1 : 0;
    }
    EXPECT_EQ(magenta, 37);
}

TEST_F(ChartTest, BarsStandOnTheStripWithTheirTopLevelWithTheRulerNotch) {
    draw(edgeTable);
    for (int i = 1; i <= 10; ++i) {
        const int f = static_cast<int>(edgeTable[i]);
        SCOPED_TRACE(::testing::Message() << "class " << i << ", frequency " << f);
        const Rect column{24 * i + 18, 0, 24 * i + 40, 143};
        if (f == 0) {
            // No bar and no sliver on the strip below it.
            EXPECT_EQ(pixelsNotOf(m.machine, column, 0), 0);
            EXPECT_EQ(pixelsNotOf(m.machine, {column.left, 144, column.right, 144}, 1), 0);
            continue;
        }
        const Rect bar = barOf(i, f);
        EXPECT_EQ(pixelsNotOf(m.machine, bar, 2), 0);
        EXPECT_EQ(pixelsNotOf(m.machine, {bar.left, 0, bar.right, bar.top - 1}, 0), 0);
        // A gap of one pixel to either neighbour.
        EXPECT_EQ(pixelsNotOf(m.machine, {bar.left - 1, 0, bar.left - 1, 143}, 0), 0);
        EXPECT_EQ(pixelsNotOf(m.machine, {bar.right + 1, 0, bar.right + 1, 143}, 0), 0);
        // The ruler notch of the bar's frequency is on its top row.
        EXPECT_EQ(at(294, bar.top), 0);
        EXPECT_EQ(at(294, bar.top - 1), 3);
    }
    // The tallest bar, frequency 14: y 32 to 143, level with notch 14.
    EXPECT_EQ(pixelsNotOf(m.machine, {66, 32, 88, 143}, 2), 0);
    EXPECT_EQ(pixelsNotOf(m.machine, {66, 31, 88, 31}, 0), 0);
    EXPECT_EQ(at(294, 32), 0);
}

TEST_F(ChartTest, RulerIsWhiteFromY16To144WithANotchAndALabelForEachFrequency) {
    draw(edgeTable);
    EXPECT_EQ(pixelsNotOf(m.machine, {294, 16, 308, 19}, 3), 0);
    EXPECT_EQ(pixelsNotOf(m.machine, {294, 15, 308, 15}, 0), 0);
    EXPECT_EQ(pixelsNotOf(m.machine, {293, 0, 293, 199}, 0), 0);
    EXPECT_EQ(pixelsNotOf(m.machine, {309, 0, 309, 199}, 0), 0);
    EXPECT_EQ(pixelsNotOf(m.machine, {294, 139, 308, 144}, 3), 0); // below label 1
    for (int k = 1; k <= 15; ++k) {
        SCOPED_TRACE(::testing::Message() << "frequency " << k);
        const int y = 144 - 8 * k;
        EXPECT_EQ(pixelsNotOf(m.machine, {294, y, 296, y}, 0), 0);
        EXPECT_EQ(at(297, y), 3);
        EXPECT_EQ(pixelsNotOf(m.machine, {294, y - 1, 297, y - 1}, 3), 0);
        EXPECT_EQ(pixelsNotOf(m.machine, {294, y + 1, 297, y + 1}, 3), 0);
        // Two-digit labels start 3 pixels left of the one-digit ones.
        expectText(m.machine, std::to_string(k), k < 10 ? 301 : 298, 140 - 8 * k, 0, 3);
    }
    // The ruler goes one step beyond the tallest bar: notch 15 at y 24, label at y 20.
    EXPECT_EQ(pixelsNotOf(m.machine, {294, 24, 296, 24}, 0), 0);
    expectText(m.machine, "15", 298, 20, 0, 3);
}

} // namespace
} // namespace zq::test
