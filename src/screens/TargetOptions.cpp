#include "screens/TargetOptions.h"

#include "chart/ChartWords.h"
#include "chart/GraphicText.h"
#include "screens/MenuKeys.h"
#include "screens/TextTools.h"
#include "screens/ValueLabel.h"

#include <string>

namespace zq {
namespace {} // namespace

TargetChoice chooseTargetOptions(Machine& machine, const LessonSettings& lesson,
                                 const DistributionStats& stats) {
    machine.setTextMode();
    drawScreenHeading(machine, true);
    writeAt(machine, 8, 20, "O P C I O N S");
    writeAt(machine, 11, 25, "1. Aproximar la MITJANA.");
    writeAt(machine, 13, 25, "2. Aproximar la MEDIANA.");
    machine.locate(std::nullopt, std::nullopt, true);
    writeAt(machine, 16, 20, "Opci\xa2 que es tria (1,2)? ");

    machine.expectKeys({"1", "2"}, "1: MITJANA, 2: MEDIANA");
    const std::string digit = waitForMenuKey(machine, {"1", "2"});
    machine.writeText(digit);

    TargetChoice choice;
    if (digit == "1") {
        choice.target = EstimateTarget::Mean;
        choice.targetName = shownTargetName(lesson, EstimateTarget::Mean);
        choice.otherName = shownTargetName(lesson, EstimateTarget::Median);
        choice.parameterValue = {stats.mean, stats.median};
    } else {
        choice.target = EstimateTarget::Median;
        choice.targetName = shownTargetName(lesson, EstimateTarget::Median);
        choice.otherName = shownTargetName(lesson, EstimateTarget::Mean);
        choice.parameterValue = {stats.median, stats.mean};
    }

    writeAt(machine, 19, 20, "Voleu  visualitzar  el  valor  de la  " + choice.otherName);
    writeAt(machine, 20, 20, "mentre aproximeu el valor de la " + choice.targetName + " (S-N)? ");
    // The answer is not echoed: the screen is cleared as soon as it arrives.
    machine.expectKeys({"S", "N"}, "S: sí, N: no");
    const std::string answer = waitForMenuKey(machine, {"S", "s", "N", "n"});
    choice.otherDisplay =
        answer == "S" || answer == "s" ? OtherDisplay::Requested : otherHidden(choice.target);
    machine.clearScreen();
    return choice;
}

void drawOtherParameterMarker(Machine& machine, const GlyphFont& font,
                              const DistributionStats& stats, const TargetChoice& choice) {
    const float column =
        choice.target == EstimateTarget::Mean ? stats.medianColumn : stats.meanColumn;
    const std::string label = parameterLabel(choice.otherName, choice.parameter(2));
    drawGraphicText(machine, font, label, labelLeft(column, label), 179, 3);
    setChartWords(machine, ChartPart::lowerLabel, label);
    // A shaft from under the axis strip with a head pointing down at row 177.
    GraphicsScreen& g = machine.graphics();
    g.drawLine(Point{column, 157}, Point{column, 177}, 2);
    g.drawLine(Point{column - 2, 175}, Point{column, 177}, 2);
    g.drawLine(Point{column + 2, 175}, Point{column, 177}, 2);
}

} // namespace zq
