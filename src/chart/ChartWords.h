#pragma once
// The chart screen in words: which parts its description has, in the order a
// reader goes through them (top to bottom), and the words of what the chart
// layer draws. Each part is set where it is drawn and emptied where it is
// wiped, so the description follows the screen.

#include "model/FrequencyTable.h"
#include "platform/Machine.h"
#include "texts/LessonSettings.h"

#include <string>

namespace zq {

enum class ChartPart {
    heading,      // "ESTIMACIÓ DE LA MITJANA"
    success,      // "Aproximació correcta!"
    illustration, // the balance, the hatching or the vessels
    menu,         // the result menu over the upper chart
    bars,         // "X = 1: 1 X = 2: 2 ..."
    readout,      // "Estimació: 6.75", once the arrow stands still
    upperLabel,   // the first pass's accepted value, row 168
    lowerLabel,   // the other parameter's value or the second pass's, row 179
    message,      // the message line at the bottom
};

void setChartWords(Machine& machine, ChartPart part, std::string words);
std::string chartWords(const Machine& machine, ChartPart part);

// Each value of X with its frequency: "X = 1: 1 X = 2: 0 ... X = 10: 14".
std::string barWords(const LessonSettings& lesson, const FrequencyTable& table);

// The words of the upper chart (heading, success message, bars), which a
// drawing over the whole upper chart covers and the put of its saved image
// brings back.
struct UpperChartWords {
    std::string heading;
    std::string success;
    std::string bars;
};
UpperChartWords coverUpperChart(Machine& machine);
void uncoverUpperChart(Machine& machine, const UpperChartWords& words);

} // namespace zq
