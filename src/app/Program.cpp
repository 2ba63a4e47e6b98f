#include "app/Program.h"

#include "chart/GlyphFont.h"
#include "screens/FunctionKeyHandlers.h"

namespace zq {

void startUp(Machine& machine, PupilEvents& events, ProgramState& state) {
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
        // showTitleAndInstructions
    } catch (const CaseAbandoned&) {
        // F9 on the title pages skips the rest of them for good.
    }
}

void runMainCycle(Machine& machine, PupilEvents& events, ProgramState& state) {
    (void)events;
    (void)state;
    for (;;) {
        try {
            // startNewCase
            for (;;) {
                machine.readKey();
            }
        } catch (const CaseAbandoned&) {
            // F9: the loop begins a new case; nothing of the old one survives.
        }
    }
}

} // namespace zq
