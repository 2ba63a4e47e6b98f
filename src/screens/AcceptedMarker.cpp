#include "screens/AcceptedMarker.h"

#include "chart/ChartLayout.h"
#include "chart/ChartText.h"
#include "chart/ChartWords.h"
#include "chart/GraphicText.h"
#include "screens/ValueLabel.h"

#include <string>

namespace zq {

void markAcceptedEstimate(const AcceptedEstimate& accepted) {
    Machine& machine = accepted.machine;
    GraphicsScreen& g = machine.graphics();
    const float column = accepted.arrowColumn;

    drawChartText(machine, accepted.lesson, accepted.font, TextId::chart_success,
                  ChartPart::success, Point{104, 16}, 2);
    g.putImage(Point{column - 3, arrowTop}, accepted.arrow.image);
    g.fillBox(readoutBox.topLeft, readoutBox.bottomRight, 0);
    setChartWords(machine, ChartPart::readout, {});

    const bool firstPass = accepted.passNumber == 1;
    const std::string label =
        parameterLabel(accepted.choice.targetName, accepted.choice.parameter(accepted.passNumber));
    drawGraphicText(machine, accepted.font, label, labelLeft(column, label),
                    firstPass ? 168.0F : 179.0F, 3);
    setChartWords(machine, firstPass ? ChartPart::upperLabel : ChartPart::lowerLabel, label);

    const int colour = firstPass ? 3 : 2;
    const float bottom = firstPass ? 165.0F : 177.0F;
    g.drawLine(Point{column, arrowTop}, Point{column, bottom}, colour);
    g.drawLine(std::nullopt, Offset{-2, -2}, colour);
    g.drawLine(std::nullopt, Offset{2, 2}, colour);
    g.drawLine(std::nullopt, Offset{2, -2}, colour);
}

} // namespace zq
