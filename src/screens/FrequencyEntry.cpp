#include "screens/DistributionSource.h"

#include "platform/NumberFormat.h"
#include "screens/NumberKeys.h"
#include "screens/TextTools.h"

#include <string>

namespace zq {
namespace {

constexpr int black = 0, blue = 1, grey = 7, yellow = 14;
constexpr int valueRow = 13;
constexpr int entryRow = 18;

// Cell i (1..10) takes columns 6i+7..6i+10; its number stands in the middle two.
int cellColumn(int i) {
    return 6 * i + 7;
}

void drawEntryScreen(Machine& machine, const LessonSettings& lesson) {
    const Catalogue& texts = lesson.texts();
    drawScreenHeading(machine, lesson, false);
    machine.locate(7, 7);
    machine.writeText(texts.text(TextId::entry_askStart));
    machine.setTextColours(yellow);
    machine.writeText(texts.text(TextId::entry_askSubject));
    machine.setTextColours(grey);
    machine.writeText(texts.text(TextId::entry_askLimit));
    machine.locate(8, 7);
    machine.writeText(texts.text(TextId::entry_askEnd));

    drawTextFrame(machine, 7, 11, 72, 15);
    machine.locate(valueRow, 9);
    machine.writeText(texts.text(TextId::entry_valueLabel));
    machine.setTextColours(std::nullopt, black);
    for (int i = 1; i <= 10; ++i) {
        machine.locate(valueRow, cellColumn(i));
        // Built by appending: GCC 12 at -O2 takes the insert at the front of
        // `" " + field` for an overlapping copy (-Wrestrict) that cannot happen.
        std::string cell = " ";
        cell += twoDigitField(static_cast<float>(i));
        cell += ' ';
        machine.writeText(cell);
    }

    machine.setTextColours(std::nullopt, blue);
    drawTextFrame(machine, 7, 16, 72, 20);
    machine.locate(entryRow, 9);
    machine.writeText(texts.text(TextId::entry_frequencyLabel));
    machine.setTextColours(std::nullopt, black);
}

void emptyEntryCells(Machine& machine) {
    for (int i = 1; i <= 10; ++i) {
        machine.locate(entryRow, cellColumn(i));
        machine.writeBlanks(4);
    }
}

// Reads field i until its value lies in 0..14 and shows it in the "##" form.
float readFrequency(Machine& machine, const Catalogue& texts, int i) {
    const int c = cellColumn(i) + 1;
    const int endRow = i < 10 ? entryRow : 25;
    const int endColumn = i < 10 ? c + 6 : 79;
    machine.expectKeys(numberKeys({".", "-", "backspace", "enter"}),
                       std::string(texts.words(TextId::keys_frequency)));
    for (;;) {
        const float v = textNumber(readEntryField(machine, entryRow, c, 2, endRow, endColumn));
        const bool accepted = v >= 0 && v <= 14;
        if (!accepted) {
            machine.beep();
        }
        machine.locate(entryRow, c);
        machine.writeBlanks(2);
        if (!accepted) {
            continue;
        }
        machine.locate(entryRow, c);
        machine.writeText(twoDigitField(v));
        return v;
    }
}

} // namespace

FrequencyTable enterFrequencies(Machine& machine, const LessonSettings& lesson) {
    drawEntryScreen(machine, lesson);
    emptyEntryCells(machine);
    for (;;) {
        FrequencyTable table;
        float total = 0;
        for (int i = 1; i <= 10; ++i) {
            table[i] = readFrequency(machine, lesson.texts(), i);
            total += table[i];
        }
        // The statistics take totals of at least 1 (summed in this same order):
        // ten zeros have no mean, and a row such as a lone .5 falls short too.
        // Either way the pupil types the whole row again.
        if (total >= 1) {
            machine.setTextColours(std::nullopt, blue);
            return table;
        }
        machine.beep();
        emptyEntryCells(machine);
    }
}

} // namespace zq
