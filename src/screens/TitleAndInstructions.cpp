#include "screens/TitleAndInstructions.h"

#include "screens/InstructionPages.h"
#include "screens/SpokenWords.h"
#include "screens/TextTools.h"

#include <optional>
#include <string>

namespace zq {
namespace {

constexpr int black = 0, blue = 1, red = 4, magenta = 5, lightGrey = 7, lightMagenta = 13,
              brightWhite = 15;

void paintBlock(Machine& machine, int firstRow, int lastRow, int column, int width) {
    for (int row = firstRow; row <= lastRow; ++row) {
        machine.locate(row, column);
        machine.writeBlanks(width);
    }
}

void drawTitleScreen(Machine& machine, const Catalogue& texts) {
    machine.setTextMode();
    machine.locate(std::nullopt, std::nullopt, false);
    machine.setTextColours(black, lightGrey, black);
    machine.clearScreen();

    // The sponsor band: three parts, each filling its room, over columns 1..79.
    machine.locate(2, 1);
    machine.setTextColours(blue, lightGrey);
    machine.writeText(texts.text(TextId::title_sponsorProgram));
    machine.setTextColours(red);
    machine.writeText(texts.text(TextId::title_sponsorSubject));
    machine.setTextColours(black);
    machine.writeText(texts.text(TextId::title_sponsorTopic));

    machine.setTextColours(blue, blue);
    paintBlock(machine, 10, 24, 28, 50);
    machine.setTextColours(lightGrey, blue);
    writeAt(machine, 15, 35, texts.text(TextId::title_group));
    writeAt(machine, 16, 35, texts.text(TextId::title_institution));
    // The team, by the parts they played, at the places of the authors' names.
    machine.setTextColours(lightMagenta, blue);
    writeAt(machine, 19, 40, texts.text(TextId::title_creditDesign));
    writeAt(machine, 21, 40, texts.text(TextId::title_creditProgramming));
    writeAt(machine, 23, 40, texts.text(TextId::title_creditReview));

    machine.setTextColours(black, black);
    paintBlock(machine, 8, 12, 13, 55);
    machine.setTextColours(lightMagenta, black);
    writeAt(machine, 10, 20, texts.text(TextId::title_name));

    machine.setTextColours(magenta, magenta);
    paintBlock(machine, 17, 23, 4, 20);
    machine.setTextColours(brightWhite, magenta);
    writeLines(machine, 19, 6, texts.text(TextId::title_prompt));
}

// A lesson in another language, if the wish gives one now: taken, with the
// words a screen reader says in it.
bool tookOtherLanguage(Machine& machine, LessonSettings& lesson, const LessonWish& wish) {
    if (!wish) {
        return false;
    }
    const std::optional<LessonSettings> wanted = wish();
    if (!wanted || wanted->language == lesson.language) {
        return false;
    }
    lesson = wishedLesson(lesson, *wanted);
    machine.setSpokenForm(SpokenWords(lesson.texts()));
    return true;
}

// The title gives way after a fixed number of polls; each is paced so that on
// a real clock the screen stays long enough to be read.
void showTitle(Machine& machine, LessonSettings& lesson, const LessonWish& wish) {
    for (;;) {
        const Catalogue& texts = lesson.texts();
        drawTitleScreen(machine, texts);
        machine.expectKeys({"any"}, std::string(texts.words(TextId::keys_anyKey)));
        bool changed = false;
        const auto otherLanguage = [&] {
            changed = tookOtherLanguage(machine, lesson, wish);
            return changed;
        };
        machine.readKeyWithin(titlePolls, titlePollTime, otherLanguage);
        if (!changed) {
            return;
        }
    }
}

void drawInstructionPage(Machine& machine, const LessonSettings& lesson, int page) {
    const Catalogue& texts = lesson.texts();
    drawScreenHeading(machine, lesson, true);
    for (const InstructionParagraph& paragraph : instructionParagraphs) {
        if (paragraph.page == page) {
            writeLines(machine, paragraph.firstRow, instructionColumn, texts.text(paragraph.text),
                       instructionRowStep);
        }
    }
    // No line end on row 25: it would scroll the whole page up.
    machine.setTextColours(std::nullopt, black);
    writeAt(machine, 25, 30, texts.text(TextId::instructions_pressSpace));
    machine.setTextColours(std::nullopt, blue);
    // Whatever its prompt says, every one of these screens goes on at any key.
    machine.expectKeys({"any"}, std::string(texts.words(TextId::keys_anyKey)));
}

void showInstructionPage(Machine& machine, LessonSettings& lesson, const LessonWish& wish,
                         int page) {
    drawInstructionPage(machine, lesson, page);
    while (machine.readKey().empty()) {
        if (tookOtherLanguage(machine, lesson, wish)) {
            drawInstructionPage(machine, lesson, page);
        }
    }
}

} // namespace

void showTitleAndInstructions(Machine& machine, LessonSettings& lesson, const LessonWish& wish) {
    showTitle(machine, lesson, wish);
    for (int page = 1; page <= instructionPageCount; ++page) {
        showInstructionPage(machine, lesson, wish, page);
    }
    machine.clearScreen();
}

} // namespace zq
