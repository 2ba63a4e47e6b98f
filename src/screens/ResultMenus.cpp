#include "screens/ResultMenus.h"

#include "chart/ChartLayout.h"
#include "chart/ChartWords.h"
#include "chart/SpaceBarPrompt.h"
#include "platform/Cp437.h"
#include "platform/NumberFormat.h"
#include "screens/AcceptedMarker.h"
#include "screens/FunctionKeyHandlers.h"
#include "screens/MenuKeys.h"
#include "screens/TargetOptions.h"
#include "screens/TextTools.h"

#include <array>
#include <string>
#include <string_view>

namespace zq {
namespace {

// The menus are written over the blanked chart.
void clearChartArea(Machine& machine) {
    machine.graphics().fillBox(chartArea.topLeft, chartArea.bottomRight, 0);
}

// The look of the text screen between cases: light grey on blue, blue border,
// no cursor.
void setRestingTextScreen(Machine& machine) {
    machine.setTextMode();
    machine.setTextColours(7, 1, 1);
    machine.clearScreen();
    machine.locate(std::nullopt, std::nullopt, false);
}

// The four options, written on the graphics screen's 40x25 grid over the
// cleared upper chart; returns the option chosen, 1..4.
int resultMenu(Machine& machine, const Catalogue& texts, const TargetChoice& choice) {
    struct MenuText {
        int row;
        int column;
        std::string text;
    };
    const std::string_view name = choice.otherName;
    const std::array<MenuText, 6> menu{{
        {3, 1, std::string(texts.text(TextId::options_title))},
        {6, 4, fillIn(texts.text(TextId::result_other), {{"name", name}})},
        {7, 4, fillIn(texts.text(TextId::result_showValue), {{"name", name}})},
        {8, 4, std::string(texts.text(TextId::result_newCase))},
        {9, 4, std::string(texts.text(TextId::result_quit))},
        {12, 1, std::string(texts.text(TextId::result_prompt))},
    }};
    std::string words;
    for (const MenuText& t : menu) {
        writeAt(machine, t.row, t.column, t.text);
        if (!words.empty()) {
            words += ' ';
        }
        words += cp437ToUtf8(t.text);
    }
    // The prompt's trailing blanks are no words; the digit chosen follows them.
    const int answerColumn = 1 + static_cast<int>(menu.back().text.size());
    setChartWords(machine, ChartPart::menu, words.substr(0, words.find_last_not_of(' ') + 1));
    machine.expectKeys({"1", "2", "3", "4"},
                       fillIn(texts.words(TextId::keys_result), {{"name", cp437ToUtf8(name)}}));
    for (;;) {
        const std::string key = machine.readKey();
        if (key.empty()) {
            continue;
        }
        const float option = textNumber(key);
        if (option >= 1 && option <= 4) {
            writeAt(machine, 12, answerColumn, key);
            clearChartArea(machine);
            setChartWords(machine, ChartPart::menu, {});
            return static_cast<int>(option);
        }
    }
}

NextStep closingMenu(Machine& machine, const LessonSettings& lesson, PupilEvents& events) {
    const Catalogue& texts = lesson.texts();
    machine.setTextMode();
    drawScreenHeading(machine, lesson, true);
    writeAt(machine, 8, 20, texts.text(TextId::options_title));
    writeAt(machine, 11, 25, texts.text(TextId::result_closingNewCase));
    writeAt(machine, 13, 25, texts.text(TextId::result_closingQuit));
    machine.locate(16, 20, true);
    machine.writeText(texts.text(TextId::options_prompt));
    machine.expectKeys({"1", "2"}, std::string(texts.words(TextId::keys_closing)));
    const std::string key = waitForMenuKey(machine, {"1", "2"});
    machine.writeText(key);
    if (key == "2") {
        quitProgram(machine, events);
    }
    setRestingTextScreen(machine);
    return NextStep::NewCase;
}

// Option 1: the same chart, now for the other parameter. The heading row and
// the success message are blanked before the next estimation draws its heading.
void goToOtherParameter(const AcceptedEstimate& accepted, const UpperChartWords& upperChart) {
    Machine& machine = accepted.machine;
    TargetChoice& choice = accepted.choice;
    machine.graphics().putImage(chartArea.topLeft, accepted.chartSave);
    uncoverUpperChart(machine, upperChart);
    choice.target =
        choice.target == EstimateTarget::Mean ? EstimateTarget::Median : EstimateTarget::Mean;
    choice.targetName = choice.otherName;
    machine.locate(1, 1);
    machine.writeBlanks(39);
    machine.locate(3, 9);
    machine.writeBlanks(22);
    setChartWords(machine, ChartPart::heading, {});
    setChartWords(machine, ChartPart::success, {});
    accepted.passNumber = 2;
    choice.otherDisplay = OtherDisplay::AfterFirstPass;
}

} // namespace

NextStep showAcceptedEstimate(const AcceptedEstimate& accepted) {
    Machine& machine = accepted.machine;
    markAcceptedEstimate(accepted);
    for (;;) {
        waitForSpaceBar(machine, accepted.lesson, accepted.font);
        machine.graphics().getImage(chartArea.topLeft, chartArea.bottomRight, accepted.chartSave);
        clearChartArea(machine);
        const UpperChartWords upperChart = coverUpperChart(machine);
        // With the other parameter already on the chart, both are done; a
        // lesson of one target has only the closing menu's options to offer.
        if (otherShown(accepted.choice.otherDisplay) || !accepted.lesson.choices.bothTargets()) {
            return closingMenu(machine, accepted.lesson, accepted.events);
        }
        switch (resultMenu(machine, accepted.lesson.texts(), accepted.choice)) {
        case 1:
            goToOtherParameter(accepted, upperChart);
            return NextStep::OtherParameter;
        case 2:
            // The value of the other parameter, then the pause again; from then
            // on the closing menu follows.
            machine.graphics().putImage(chartArea.topLeft, accepted.chartSave);
            uncoverUpperChart(machine, upperChart);
            drawOtherParameterMarker(machine, accepted.font, accepted.stats, accepted.choice);
            accepted.choice.otherDisplay = OtherDisplay::AfterFirstPass;
            break;
        case 3:
            setRestingTextScreen(machine);
            return NextStep::NewCase;
        default:
            quitProgram(machine, accepted.events);
        }
    }
}

} // namespace zq
