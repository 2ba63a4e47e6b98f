#include "feedback/BalanceCheck.h"

#include "chart/ChartWords.h"
#include "chart/SpaceBarPrompt.h"
#include "feedback/VerdictWords.h"
#include "model/DistributionStats.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace zq {
namespace {

// The frame at the top left of the chart, and the beam's row when level.
constexpr Point frameCorner1{0, 0};
constexpr Point frameCorner2{88, 56};
constexpr float beamRow = 34;
constexpr float pixelsPerUnit = 8;

// Beyond this distance between estimate and mean the beam tilts no further.
constexpr float fullTiltDistance = 2;

} // namespace

BalanceGeometry balanceGeometry(float mean, float arrowColumn) {
    BalanceGeometry g;
    const float e = estimateValue(arrowColumn);
    const float d = mean - e;
    float longerArm = 10.0f - e;
    if (e - 1.0f > longerArm) {
        longerArm = e - 1.0f;
    }
    // The limit shrinks as the longer arm grows, so the beam's end stays inside
    // the frame wherever the fulcrum stands.
    const float s = 2.75f / (longerArm + 4.0f);
    g.estimate = e;
    g.maxTilt = std::atan(s / std::sqrt(1.0f - s * s));
    if (std::fabs(d) >= fullTiltDistance) {
        g.tiltAngle = d > 0 ? g.maxTilt : -g.maxTilt;
    } else {
        g.tiltAngle = d * g.maxTilt * 0.5f;
    }

    const float fulcrum = pixelsPerUnit * e;
    const float leftArm = pixelsPerUnit * e - 4.0f;
    const float rightArm = pixelsPerUnit * (10.0f - e) + 4.0f;
    const float cosA = std::cos(g.tiltAngle);
    const float sinA = std::sin(g.tiltAngle);
    g.x1 = fulcrum - leftArm * cosA;
    g.y1 = std::floor(beamRow - leftArm * sinA + 0.5f);
    g.x2 = fulcrum + rightArm * cosA;
    g.y2 = std::floor(beamRow + rightArm * sinA + 0.5f);
    return g;
}

bool checkMeanEstimate(Machine& machine, const LessonSettings& lesson, const GlyphFont& font,
                       const ArrowSprite& arrow, const FrequencyTable& table, float mean,
                       float arrowColumn) {
    const BalanceGeometry g = balanceGeometry(mean, arrowColumn);
    GraphicsScreen& screen = machine.graphics();

    std::array<std::uint8_t, 1604> saved{};
    screen.getImage(frameCorner1, frameCorner2, saved);
    screen.fillBox(frameCorner1, frameCorner2, 0);
    screen.drawBox(frameCorner1, frameCorner2, 1);

    // The arrow of the axis, reused as the fulcrum: its tip is the beam's pivot.
    screen.putImage(Point{pixelsPerUnit * g.estimate - 3.0f, beamRow}, arrow.image);
    screen.drawLine(Point{g.x1, g.y1}, Point{g.x2, g.y2}, 1);

    // Value i sits at the middle of the i-th tenth of the beam, 2i - 1 twentieths
    // from its left end; its weight stands one row above the beam.
    const float sx = (g.x2 - g.x1) / 20.0f;
    const float sy = (g.y2 - g.y1) / 20.0f;
    for (int i = 1; i <= 10; ++i) {
        const float f = table[i];
        if (f == 0) {
            continue;
        }
        const auto twentieths = static_cast<float>(2 * i - 1);
        screen.setPixel(Point{g.x1 + twentieths * sx, g.y1 + twentieths * sy - 1.0f}, 2);
        screen.drawLine(std::nullopt, Offset{0, -1.5f * f}, 2);
    }

    setChartWords(machine, ChartPart::illustration, balanceWords(lesson, g));
    waitForSpaceBar(machine, lesson, font);

    // The saved image is put onto black, so the exclusive-or gives it back exactly.
    screen.fillBox(frameCorner1, frameCorner2, 0);
    screen.putImage(frameCorner1, saved);
    setChartWords(machine, ChartPart::illustration, {});
    return g.level();
}

} // namespace zq
