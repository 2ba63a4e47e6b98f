#include "chart/ChartWords.h"

#include "platform/Cp437.h"
#include "platform/NumberFormat.h"

#include <cstdint>

namespace zq {
namespace {

int rankOf(ChartPart part) {
    return static_cast<int>(part);
}

// The codes above 165 the font draws, where code page 850 differs from 437.
char32_t drawnLetter(std::uint8_t code) {
    switch (code) {
    case 181:
        return U'Á';
    case 183:
        return U'À';
    case 212:
        return U'È';
    case 214:
        return U'Í';
    case 216:
        return U'Ï';
    case 224:
        return U'Ó';
    case 227:
        return U'Ò';
    case 233:
        return U'Ú';
    default:
        return cp437ToUnicode(code);
    }
}

} // namespace

void setChartWords(Machine& machine, ChartPart part, std::string words) {
    machine.descriptionParts().set(rankOf(part), std::move(words));
}

std::string chartWords(const Machine& machine, ChartPart part) {
    return machine.descriptionParts().get(rankOf(part));
}

std::string graphicTextWords(std::string_view cp437) {
    std::u32string letters;
    for (const char c : cp437) {
        letters += drawnLetter(static_cast<std::uint8_t>(c));
    }
    return encodeUtf8(letters);
}

std::string barWords(const FrequencyTable& table) {
    std::string words;
    for (int value = 1; value <= 10; ++value) {
        if (!words.empty()) {
            words += ' ';
        }
        // The frequency as the program writes numbers, without the sign's blank.
        words += "X = " + std::to_string(value) + ": " + numberText(table[value]).substr(1);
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
