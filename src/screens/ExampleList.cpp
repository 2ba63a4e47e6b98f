#include "screens/ExampleList.h"

#include "model/PreparedExamples.h"
#include "platform/NumberFormat.h"
#include "screens/ExampleSetList.h"
#include "screens/NumberKeys.h"
#include "screens/TextTools.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace zq {
namespace {

constexpr int promptRow = 24;
// The rows of the numbers' frame and of the columns' frames.
constexpr int firstTableRow = 6;
constexpr int lastTableRow = 22;

// Example n has the box over columns 5n+3..5n+6; its texts start at 5n+4.
int exampleColumn(int n) {
    return 5 * n + 4;
}

void writeColumn(Machine& machine, int column, std::string_view title,
                 const std::array<float, 10>& values) {
    writeAt(machine, 10, column, title);
    writeAt(machine, 11, column, "--");
    for (int j = 1; j <= 10; ++j) {
        writeAt(machine, j + 11, column, twoDigitField(values[static_cast<std::size_t>(j - 1)]));
    }
}

std::string withoutBlanks(std::string field) {
    std::erase(field, ' ');
    return field;
}

// The same list for a screen reader's table keys: a column for each example,
// a row for each value of X, each figure as the screen writes it.
ScreenTable exampleTable(const Catalogue& texts) {
    ScreenTable table;
    table.caption = texts.words(TextId::examples_tableCaption);
    table.columns.emplace_back(texts.words(TextId::examples_tableValue));
    for (int n = 1; n <= exampleCount; ++n) {
        table.columns.push_back(
            fillIn(texts.words(TextId::examples_tableExample), {{"n", std::to_string(n)}}));
    }
    for (std::size_t j = 0; j < 10; ++j) {
        std::vector<std::string>& row = table.rows.emplace_back();
        row.push_back(withoutBlanks(twoDigitField(static_cast<float>(j + 1))));
        for (const auto& example : preparedExamples) {
            row.push_back(withoutBlanks(twoDigitField(example[j])));
        }
    }
    table.firstScreenRow = firstTableRow;
    table.lastScreenRow = lastTableRow;
    return table;
}

void drawExampleList(Machine& machine, const LessonSettings& lesson) {
    const Catalogue& texts = lesson.texts();
    drawScreenHeading(machine, lesson, false);
    writeAt(machine, 5, 31, texts.text(TextId::examples_title));
    drawTextFrame(machine, 8, firstTableRow, 77, firstTableRow + 2);
    for (int n = 1; n <= exampleCount; ++n) {
        writeAt(machine, 7, exampleColumn(n), twoDigitField(static_cast<float>(n)));
    }
    drawTextFrame(machine, 2, 9, 5, lastTableRow);
    writeColumn(machine, 3, texts.text(TextId::examples_valueHead),
                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    for (int n = 1; n <= exampleCount; ++n) {
        drawTextFrame(machine, 5 * n + 3, 9, 5 * n + 6, lastTableRow);
        writeColumn(machine, exampleColumn(n), texts.text(TextId::examples_frequencyHead),
                    preparedExamples[static_cast<std::size_t>(n - 1)]);
    }
    machine.showTable(exampleTable(texts));
}

bool isExampleNumber(float n) {
    return n >= 1 && n <= static_cast<float>(exampleCount) && n == std::floor(n);
}

} // namespace

int chooseExample(Machine& machine, const LessonSettings& lesson) {
    if (lesson.examples != nullptr) {
        return chooseSetExample(machine, lesson, *lesson.examples);
    }
    const Catalogue& texts = lesson.texts();
    drawExampleList(machine, lesson);
    for (;;) {
        writeAt(machine, promptRow, 8, texts.text(TextId::examples_prompt));
        machine.expectKeys(numberKeys({"backspace", "enter"}),
                           std::string(texts.words(TextId::keys_exampleNumber)));
        const float n = textNumber(machine.readLine());
        if (isExampleNumber(n)) {
            return static_cast<int>(n);
        }
        // Only the prompt row is rewritten; the list stays as it is.
        machine.beep();
        machine.locate(promptRow, 2);
        machine.writeBlanks(70);
    }
}

} // namespace zq
