#include "estimate/ArrowAdjust.h"

#include "chart/ChartLayout.h"
#include "chart/ChartWords.h"
#include "chart/GraphicText.h"
#include "estimate/ArrowSweep.h"
#include "estimate/ReadoutWords.h"
#include "model/DistributionStats.h"

#include <algorithm>
#include <array>
#include <string>

namespace zq {
namespace {

constexpr int scanLeft = 75;
constexpr int scanRight = 77;
constexpr int scanHome = 71;

// Three strokes from the tip: the two sides of the head and the shaft.
void drawHintArrow(GraphicsScreen& screen, Point tip, std::initializer_list<Point> ends) {
    for (const Point end : ends) {
        screen.drawLine(tip, end, 3);
    }
}

} // namespace

void showAdjustPrompt(Machine& machine, const LessonSettings& lesson, const GlyphFont& font) {
    GraphicsScreen& screen = machine.graphics();
    const Catalogue& texts = lesson.texts();
    // Four pieces at fixed places beside the two hint arrows, so that a longer
    // word in one language moves no other: the check's piece starts at x 222,
    // where the seven blanks after "dreta" brought it in the one Catalan text.
    struct Piece {
        TextId id;
        float x;
        int colour;
    };
    constexpr std::array<Piece, 4> pieces{{{TextId::chart_adjust_finish, 20, 2},
                                           {TextId::chart_adjust_left, 114, 3},
                                           {TextId::chart_adjust_right, 174, 3},
                                           {TextId::chart_adjust_check, 222, 3}}};
    std::string words;
    for (const Piece& piece : pieces) {
        drawGraphicText(machine, font, texts.text(piece.id), piece.x, messageLineTop, piece.colour);
        if (!words.empty()) {
            words += ' ';
        }
        words += texts.words(piece.id);
    }
    drawHintArrow(screen, Point{100, 195}, {Point{103, 198}, Point{103, 192}, Point{109, 195}});
    drawHintArrow(screen, Point{170, 195}, {Point{167, 198}, Point{167, 192}, Point{161, 195}});
    setChartWords(machine, ChartPart::message, words);
}

void moveArrow(Machine& machine, const LessonSettings& lesson, const GlyphFont& font,
               const ArrowSprite& arrow, float& arrowColumn, int d) {
    GraphicsScreen& screen = machine.graphics();
    screen.putImage(Point{arrowColumn - 3.0f, arrowTop}, arrow.image);
    arrowColumn =
        std::clamp(arrowColumn + static_cast<float>(d), leftmostArrowColumn, rightmostArrowColumn);
    screen.putImage(Point{arrowColumn - 3.0f, arrowTop}, arrow.image);
    showEstimateReadout(machine, font, estimateValue(arrowColumn));
    setChartWords(machine, ChartPart::readout, readoutWords(lesson, arrowColumn));
}

void adjustArrow(Machine& machine, const LessonSettings& lesson, const GlyphFont& font,
                 const ArrowSprite& arrow, float& arrowColumn) {
    showAdjustPrompt(machine, lesson, font);
    machine.expectKeys({"left", "right", "home"},
                       std::string(lesson.texts().words(TextId::chart_keys_adjust)));
    for (;;) {
        const std::string key = machine.readKey();
        // Only extended keys count, and only by their scan code: letters, the
        // space bar and Enter do nothing here.
        if (key.size() < 2) {
            continue;
        }
        const int scan = static_cast<unsigned char>(key.back());
        if (scan == scanLeft) {
            moveArrow(machine, lesson, font, arrow, arrowColumn, -1);
        } else if (scan == scanRight) {
            moveArrow(machine, lesson, font, arrow, arrowColumn, +1);
        } else if (scan == scanHome) {
            break;
        }
    }
    clearMessageLine(machine.graphics());
    setChartWords(machine, ChartPart::message, {});
}

} // namespace zq
