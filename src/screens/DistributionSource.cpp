#include "screens/DistributionSource.h"

#include "model/PreparedExamples.h"
#include "model/RandomDistributions.h"
#include "screens/ExampleList.h"
#include "screens/TextTools.h"

#include <array>
#include <string>
#include <string_view>

namespace zq {
namespace {

constexpr int grey = 7, yellow = 14;

struct MenuLine {
    int row;
    TextId text;
};

// The options, from column 20; the two-line ones on consecutive rows.
constexpr std::array<MenuLine, 4> menuLines{{
    {11, TextId::source_typed},
    {13, TextId::source_random},
    {15, TextId::source_example},
    {18, TextId::source_randomExample},
}};

void drawSourceMenu(Machine& machine, const LessonSettings& lesson) {
    const Catalogue& texts = lesson.texts();
    drawScreenHeading(machine, lesson, false);
    machine.locate(7, 10);
    machine.setTextColours(yellow);
    machine.writeText(texts.text(TextId::source_introSubject));
    machine.setTextColours(grey);
    machine.writeText(texts.text(TextId::source_introRest));
    writeAt(machine, 8, 10, texts.text(TextId::source_introEnd));
    for (const MenuLine& line : menuLines) {
        writeLines(machine, line.row, 20, texts.text(line.text));
    }
    machine.locate(std::nullopt, std::nullopt, true);
    machine.locate(22, 10);
    machine.writeText(texts.text(TextId::source_prompt));
}

// Only the four option digits count; anything else, extended keys included,
// passes without echo or tone.
char readOption(Machine& machine, const Catalogue& texts) {
    machine.expectKeys({"1", "2", "3", "4"}, std::string(texts.words(TextId::keys_source)));
    for (;;) {
        const std::string key = machine.readKey();
        if (key.size() == 1 && key.front() >= '1' && key.front() <= '4') {
            return key.front();
        }
    }
}

ChosenDistribution obtainDistribution(Machine& machine, const LessonSettings& lesson, char option) {
    const RandomUnit randomUnit = [&machine] { return machine.randomUnit(); };
    switch (option) {
    case '1':
        return {enterFrequencies(machine, lesson), "typed", std::nullopt};
    case '2':
        return {fillRandomTable(randomUnit), "random", std::nullopt};
    case '3': {
        const int n = chooseExample(machine, lesson);
        return {loadExample(n), "example", n};
    }
    default: {
        const int n = pickRandomExample(randomUnit);
        return {loadExample(n), "random-example", n};
    }
    }
}

} // namespace

ChosenDistribution chooseDistributionSource(Machine& machine, const LessonSettings& lesson) {
    drawSourceMenu(machine, lesson);
    const char option = readOption(machine, lesson.texts());
    machine.writeText(std::string_view(&option, 1));
    ChosenDistribution chosen = obtainDistribution(machine, lesson, option);
    machine.clearScreen();
    return chosen;
}

} // namespace zq
