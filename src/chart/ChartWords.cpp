#include "chart/ChartWords.h"

#include "platform/NumberFormat.h"

#include <string>

namespace zq {
namespace {

int rankOf(ChartPart part) {
    return static_cast<int>(part);
}

} // namespace

void setChartWords(Machine& machine, ChartPart part, std::string words) {
    machine.descriptionParts().set(rankOf(part), std::move(words));
}

std::string chartWords(const Machine& machine, ChartPart part) {
    return machine.descriptionParts().get(rankOf(part));
}

std::string barWords(const LessonSettings& lesson, const FrequencyTable& table) {
    std::string words;
    for (int value = 1; value <= 10; ++value) {
        if (!words.empty()) {
            words += ' ';
        }
        // The frequency as the program writes numbers, without the sign's blank.
        const std::string frequency = numberText(table[value]).substr(1);
        words += fillIn(lesson.texts().words(TextId::chart_bar),
                        {{"x", std::to_string(value)}, {"frequency", frequency}});
    }
    return words;
}

UpperChartWords coverUpperChart(Machine& machine) {
    UpperChartWords covered{chartWords(machine, ChartPart::heading),
                            chartWords(machine, ChartPart::success),
                            chartWords(machine, ChartPart::bars)};
    setChartWords(machine, ChartPart::heading, {});
    setChartWords(machine, ChartPart::success, {});
    setChartWords(machine, ChartPart::bars, {});
    return covered;
}

void uncoverUpperChart(Machine& machine, const UpperChartWords& words) {
    setChartWords(machine, ChartPart::heading, words.heading);
    setChartWords(machine, ChartPart::success, words.success);
    setChartWords(machine, ChartPart::bars, words.bars);
}

} // namespace zq
