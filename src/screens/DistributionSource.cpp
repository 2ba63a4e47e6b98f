#include "screens/DistributionSource.h"

#include "model/ExampleSet.h"
#include "model/PreparedExamples.h"
#include "model/RandomDistributions.h"
#include "screens/ExampleList.h"
#include "screens/TextTools.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zq {
namespace {

constexpr int grey = 7, yellow = 14;

struct MenuLine {
    char option;
    int row;
    TextId text;
    TextId setText; // the option's text with a teacher's set
    TextId legend;  // the option's part of a lesson's own legend
};

// The options, from column 20; the two-line ones on consecutive rows.
constexpr std::array<MenuLine, 4> menuLines{{
    {'1', 11, TextId::source_typed, TextId::source_typed, TextId::lesson_keys_typed},
    {'2', 13, TextId::source_random, TextId::source_random, TextId::lesson_keys_random},
    {'3', 15, TextId::source_example, TextId::lesson_sourceListed, TextId::lesson_keys_listed},
    {'4', 18, TextId::source_randomExample, TextId::lesson_sourceDrawn, TextId::lesson_keys_drawn},
}};

bool offered(const LessonChoices& choices, char option) {
    switch (option) {
    case '1':
        return choices.typed;
    case '2':
        return choices.random;
    case '3':
        return choices.listed;
    default:
        return choices.drawnExample;
    }
}

// The options the lesson offers, in the menu's order; every one without a set
// (and for choices that would offer none, which a set's reader never gives).
std::string offeredOptions(const LessonChoices& choices) {
    std::string options;
    for (const MenuLine& line : menuLines) {
        if (offered(choices, line.option)) {
            options += line.option;
        }
    }
    return options.empty() ? "1234" : options;
}

std::string joined(std::string_view options, std::string_view separator) {
    std::string text;
    for (const char option : options) {
        text += (text.empty() ? "" : std::string(separator)) + option;
    }
    return text;
}

// A lesson that leaves some options out keeps the others' numbers and rows, so
// that "option 3" means the same in every lesson.
void drawSourceMenu(Machine& machine, const LessonSettings& lesson, std::string_view options) {
    const Catalogue& texts = lesson.texts();
    drawScreenHeading(machine, lesson, false);
    machine.locate(7, 10);
    machine.setTextColours(yellow);
    machine.writeText(texts.text(TextId::source_introSubject));
    machine.setTextColours(grey);
    machine.writeText(texts.text(TextId::source_introRest));
    writeAt(machine, 8, 10, texts.text(TextId::source_introEnd));
    const bool all = options.size() == menuLines.size();
    for (const MenuLine& line : menuLines) {
        if (all || options.find(line.option) != std::string_view::npos) {
            writeLines(machine, line.row, 20,
                       texts.text(lesson.examples != nullptr ? line.setText : line.text));
        }
    }
    machine.locate(std::nullopt, std::nullopt, true);
    machine.locate(22, 10);
    machine.writeText(
        all ? std::string(texts.text(TextId::source_prompt))
            : fillIn(texts.text(TextId::lesson_sourcePrompt), {{"options", joined(options, ",")}}));
}

std::string sourceLegend(const Catalogue& texts, std::string_view options) {
    if (options.size() == menuLines.size()) {
        return std::string(texts.words(TextId::keys_source));
    }
    std::string legend;
    for (const MenuLine& line : menuLines) {
        if (options.find(line.option) != std::string_view::npos) {
            legend += (legend.empty() ? "" : ", ") + std::string(texts.words(line.legend));
        }
    }
    return legend;
}

// Only the digits of the options offered count; anything else, extended keys
// included, passes without echo or tone.
char readOption(Machine& machine, const Catalogue& texts, std::string_view options) {
    std::vector<std::string> keys;
    for (const char option : options) {
        keys.emplace_back(1, option);
    }
    machine.expectKeys(keys, sourceLegend(texts, options));
    for (;;) {
        const std::string key = machine.readKey();
        if (key.size() == 1 && options.find(key.front()) != std::string_view::npos) {
            return key.front();
        }
    }
}

ChosenDistribution fromSet(const ExampleSet& set, std::string source, int n) {
    const NamedExample& example = set.examples.at(static_cast<std::size_t>(n - 1));
    return {example.table, std::move(source), n, example.name};
}

ChosenDistribution obtainDistribution(Machine& machine, const LessonSettings& lesson, char option) {
    const RandomUnit randomUnit = [&machine] { return machine.randomUnit(); };
    switch (option) {
    case '1':
        return {enterFrequencies(machine, lesson), "typed", std::nullopt, std::nullopt};
    case '2':
        return {fillRandomTable(randomUnit), "random", std::nullopt, std::nullopt};
    case '3': {
        const int n = chooseExample(machine, lesson);
        if (lesson.examples != nullptr) {
            return fromSet(*lesson.examples, "example", n);
        }
        return {loadExample(n), "example", n, std::nullopt};
    }
    default: {
        if (lesson.examples != nullptr) {
            const int count = static_cast<int>(lesson.examples->examples.size());
            return fromSet(*lesson.examples, "random-example",
                           pickRandomExample(randomUnit, count));
        }
        const int n = pickRandomExample(randomUnit);
        return {loadExample(n), "random-example", n, std::nullopt};
    }
    }
}

} // namespace

ChosenDistribution chooseDistributionSource(Machine& machine, const LessonSettings& lesson) {
    const std::string options = offeredOptions(lesson.choices);
    char option = options.front();
    if (options.size() > 1) {
        drawSourceMenu(machine, lesson, options);
        option = readOption(machine, lesson.texts(), options);
        machine.writeText(std::string_view(&option, 1));
    }
    ChosenDistribution chosen = obtainDistribution(machine, lesson, option);
    machine.clearScreen();
    if (options.size() == 1) {
        // As the menu would have left it.
        machine.locate(std::nullopt, std::nullopt, true);
    }
    return chosen;
}

} // namespace zq
