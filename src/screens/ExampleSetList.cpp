#include "screens/ExampleSetList.h"

#include "platform/NumberFormat.h"
#include "platform/ScreenName.h"
#include "screens/NumberKeys.h"
#include "screens/TextTools.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zq {
namespace {

constexpr int titleRow = 5;
constexpr int firstListRow = 7;
constexpr int listRows = 15;
constexpr std::array<int, 2> listColumns{4, 42};
constexpr int perPage = listRows * static_cast<int>(listColumns.size());
constexpr int pageRow = 22;
constexpr int promptRow = 24;
constexpr int promptColumn = 8;
constexpr char extendedPrefix = '\0';
constexpr char pageUpCode = 73, pageDownCode = 81;

int pageCount(const ExampleSet& set) {
    return (static_cast<int>(set.examples.size()) + perPage - 1) / perPage;
}

// The reader let only names and titles through that the screen shows.
std::string shown(const std::string& utf8) {
    const auto name = screenName(utf8);
    return std::holds_alternative<std::string>(name) ? std::get<std::string>(name) : "?";
}

std::string entryText(int n, const std::string& name) {
    std::string text = n < 10 ? " " : "";
    text += std::to_string(n);
    text += ". ";
    text += shown(name);
    return text;
}

// The page's entries, column by column, over whatever the last page wrote.
void drawPage(Machine& machine, const LessonSettings& lesson, const ExampleSet& set, int page) {
    const int count = static_cast<int>(set.examples.size());
    for (int slot = 0; slot < perPage; ++slot) {
        const int row = firstListRow + slot % listRows;
        const int column = listColumns[static_cast<std::size_t>(slot / listRows)];
        const int n = page * perPage + slot + 1;
        machine.locate(row, column);
        machine.writeBlanks(longestExampleName + 4);
        if (n <= count) {
            writeAt(machine, row, column,
                    entryText(n, set.examples[static_cast<std::size_t>(n - 1)].name));
        }
    }
    const int pages = pageCount(set);
    if (pages > 1) {
        const Catalogue& texts = lesson.texts();
        machine.locate(pageRow, listColumns[0]);
        machine.writeBlanks(20);
        writeAt(machine, pageRow, listColumns[0],
                fillIn(texts.text(TextId::lesson_listPage),
                       {{"page", std::to_string(page + 1)}, {"pages", std::to_string(pages)}}));
        writeAt(machine, pageRow, 30, texts.text(TextId::lesson_listPageKeys));
    }
}

void drawList(Machine& machine, const LessonSettings& lesson, const ExampleSet& set) {
    drawScreenHeading(machine, lesson, false);
    const std::string title = shown(set.title);
    writeAt(machine, titleRow, 1 + (80 - static_cast<int>(title.size())) / 2, title);
    drawPage(machine, lesson, set, 0);
}

void expectNumber(Machine& machine, const Catalogue& texts, const ExampleSet& set) {
    const std::string last = std::to_string(set.examples.size());
    std::string legend = fillIn(texts.words(TextId::lesson_keys_listNumber), {{"last", last}});
    std::vector<std::string> keys = numberKeys({"backspace", "enter"});
    if (pageCount(set) > 1) {
        keys.insert(keys.end(), {"pgup", "pgdn"});
        legend += ", " + std::string(texts.words(TextId::lesson_keys_listPages));
    }
    machine.expectKeys(std::move(keys), std::move(legend));
}

// A line typed with echo and Backspace, as the prepared list reads it; PgDn
// and PgUp turn the page meanwhile and leave what is typed as it is.
std::string readNumberLine(Machine& machine, const LessonSettings& lesson, const ExampleSet& set,
                           int& page) {
    const int pages = pageCount(set);
    std::string line;
    for (;;) {
        const std::string key = machine.readKey();
        if (key.size() == 2 && key[0] == extendedPrefix) {
            const int turned = key[1] == pageDownCode ? page + 1
                               : key[1] == pageUpCode ? page - 1
                                                      : page;
            if (turned != page && turned >= 0 && turned < pages) {
                page = turned;
                const Cursor cursor = machine.display().cursor;
                drawPage(machine, lesson, set, page);
                machine.locate(cursor.row, cursor.column);
            }
            continue;
        }
        if (key.size() != 1) {
            continue;
        }
        const auto code = static_cast<unsigned char>(key[0]);
        if (code == 13) {
            return line;
        }
        const int column = machine.display().cursor.column;
        if (code == 8) {
            if (!line.empty()) {
                line.pop_back();
                machine.locate(std::nullopt, column - 1);
                machine.writeText(" ");
                machine.locate(std::nullopt, column - 1);
            }
            continue;
        }
        // The echo stops at the end of the row so that the screen never scrolls.
        if (column < 80) {
            line += key;
            machine.writeText(key);
        }
    }
}

bool isSetNumber(float n, const ExampleSet& set) {
    return n >= 1 && n <= static_cast<float>(set.examples.size()) && n == std::floor(n);
}

} // namespace

int chooseSetExample(Machine& machine, const LessonSettings& lesson, const ExampleSet& set) {
    const Catalogue& texts = lesson.texts();
    drawList(machine, lesson, set);
    int page = 0;
    const std::string prompt = fillIn(texts.text(TextId::lesson_listPrompt),
                                      {{"last", std::to_string(set.examples.size())}});
    for (;;) {
        writeAt(machine, promptRow, promptColumn, prompt);
        expectNumber(machine, texts, set);
        const float n = textNumber(readNumberLine(machine, lesson, set, page));
        if (isSetNumber(n, set)) {
            return static_cast<int>(n);
        }
        // Only the prompt row is rewritten; the list stays as it is.
        machine.beep();
        machine.locate(promptRow, 2);
        machine.writeBlanks(70);
    }
}

} // namespace zq
