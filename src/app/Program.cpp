#include "app/Program.h"

#include "chart/Chart.h"
#include "chart/EstimationSetup.h"
#include "estimate/ArrowSweep.h"
#include "estimate/JudgingSequence.h"
#include "screens/DistributionSource.h"
#include "screens/FunctionKeyHandlers.h"
#include "screens/ResultMenus.h"
#include "screens/SpokenWords.h"
#include "screens/TargetOptions.h"
#include "screens/TitleAndInstructions.h"

namespace zq {
namespace {

// Cycle steps 1 to 6: a distribution, its statistics, the options and the chart.
void startNewCase(Machine& machine, PupilEvents& events, ProgramState& state,
                  const RunOptions& options) {
    if (options.lessonWish) {
        if (const std::optional<LessonSettings> wish = options.lessonWish()) {
            state.lesson = wishedLesson(state.lesson, *wish);
            machine.setSpokenForm(SpokenWords(state.lesson.texts()));
        }
    }
    const ChosenDistribution chosen = chooseDistributionSource(machine, state.lesson);
    state.table = chosen.table;
    state.exampleName = chosen.exampleName;
    state.stats.reset();
    state.choice.reset();
    state.arrowColumn.reset();
    if (chosen.exampleName && chosen.example) {
        events.namedCaseChosen(chosen.source, *chosen.example, *chosen.exampleName, state.table);
    } else {
        events.caseChosen(chosen.source, chosen.example, state.table);
    }
    state.passNumber = 1;
    state.stats = computeStats(state.table);
    state.choice = chooseTargetOptions(machine, state.lesson, *state.stats);
    drawChart(machine, state.lesson, state.font, state.table);
    if (otherShown(state.choice->otherDisplay)) {
        drawOtherParameterMarker(machine, state.font, *state.stats, *state.choice);
    }
}

// Cycle steps 7 to 9 on the chart already shown: returns where to go on.
NextStep startEstimation(Machine& machine, PupilEvents& events, ProgramState& state) {
    TargetChoice& choice = *state.choice;
    int& passNumber = *state.passNumber;
    state.arrowColumn.reset();
    state.arrow = prepareEstimation(machine, state.lesson, state.font, choice.target);
    state.arrowColumn = sweepArrow(machine, state.lesson, state.font, state.arrow);
    const Estimation estimation{machine,       state.lesson,    state.font,
                                state.arrow,   state.table,     *state.stats,
                                state.tiles,   state.chartSave, events,
                                choice.target, passNumber,      choice.parameter(passNumber)};
    judgeUntilAccepted(estimation, *state.arrowColumn);
    return showAcceptedEstimate(AcceptedEstimate{machine, state.lesson, state.font, state.arrow,
                                                 state.chartSave, *state.stats, choice, passNumber,
                                                 *state.arrowColumn, events});
}

// Start-up, once: random seed, glyph font, fill tiles, F10, the resting text
// screen, F9, then the title and instructions.
void startUp(Machine& machine, PupilEvents& events, ProgramState& state,
             const RunOptions& options) {
    machine.seedRandomFromClock();
    state.font = buildGlyphFont(machine);
    state.tiles = buildAreaTiles();
    machine.onFunctionKey(10, [&machine, &events] { quitProgram(machine, events); });
    machine.enableFunctionKey(10);
    machine.setTextMode();
    machine.setTextColours(7, 1, 1);
    machine.clearScreen();
    machine.locate(std::nullopt, std::nullopt, false);
    machine.onFunctionKey(9, [&machine, &events] { abandonCase(machine, events); });
    machine.enableFunctionKey(9);
    try {
        showTitleAndInstructions(machine, state.lesson, options.lessonWish);
    } catch (const CaseAbandoned&) {
        // F9 on the title pages skips the rest of them for good.
    }
}

// The cycle of cases. It returns only by the ProgramQuit exception of F10 or
// of the result menus' end options.
[[noreturn]] void runMainCycle(Machine& machine, PupilEvents& events, ProgramState& state,
                               const RunOptions& options) {
    // A loop with two entry points rather than calls back into the cycle, so
    // that any number of cases, passes and abandons uses no extra memory.
    NextStep entry = NextStep::NewCase;
    for (;;) {
        try {
            if (entry == NextStep::NewCase) {
                startNewCase(machine, events, state, options);
            }
            entry = startEstimation(machine, events, state);
        } catch (const CaseAbandoned&) {
            entry = NextStep::NewCase;
        }
    }
}

} // namespace

void runProgram(FrontEnd& frontEnd, PupilEvents& events, const RunOptions& options) {
    Machine machine(frontEnd, options.seed);
    ProgramState state;
    state.lesson = options.lesson;
    machine.setSpokenForm(SpokenWords(state.lesson.texts()));
    if (options.watchState) {
        options.watchState(machine, state);
    }
    if (options.screenNotes) {
        machine.setNotesListener(options.screenNotes);
    }
    try {
        startUp(machine, events, state, options);
        runMainCycle(machine, events, state, options);
    } catch (const ProgramQuit&) {
        try {
            frontEnd.presentLast(machine.display());
        } catch (const DisplayLost&) {
            // The lesson had ended already; only its last picture goes unseen.
        }
    } catch (const DisplayLost&) {
        // The lesson ends here, as a close of the window would have ended it.
        events.programQuit();
        throw;
    }
}

} // namespace zq
