#include "app/Launcher.h"

#include "app/EventLog.h"
#include "app/Program.h"
#include "app/StateJson.h"
#include "app/StopSignals.h"
#include "platform/headless/HeadlessFrontEnd.h"
#include "platform/headless/KeyScriptFile.h"
#include "screens/FunctionKeyHandlers.h"

#include <new>
#include <ostream>

namespace zq {
namespace {

int runProgram(FrontEnd& frontEnd, const ProgramOptions& options, PupilEvents& events,
               HeadlessFrontEnd* headless) {
    StoppableFrontEnd stoppable(frontEnd);
    Machine machine(stoppable, options.seed);
    ProgramState state;
    if (headless != nullptr) {
        headless->setStateSource([&state, &machine] { return programStateJson(state, machine); });
    }
    try {
        startUp(machine, events, state);
        runMainCycle(machine, events, state);
    } catch (const ProgramQuit&) {
        // The end of the lesson, logged by quitProgram.
    } catch (const DisplayLost&) {
        // The lesson ends here, as a close of the window would have ended it.
        events.programQuit();
        throw;
    }
    try {
        frontEnd.present(machine.display());
    } catch (const DisplayLost&) {
        // The lesson had ended already; only its last picture goes unseen.
    }
    return 0;
}

// Checks the whole script before its first key: every token, and that no
// snapshot or state would be written over the log.
void checkScript(const std::string& text, const std::string& where, const EventLog* log) {
    KeyScriptReader reader = KeyScriptReader::over(text, where);
    while (const std::optional<ScriptItem> item = reader.next()) {
        if (log == nullptr) {
            continue;
        }
        const std::string* path = nullptr;
        if (const auto* snap = std::get_if<SnapshotRequest>(&*item)) {
            path = &snap->path;
        } else if (const auto* state = std::get_if<StateRequest>(&*item)) {
            path = &state->path;
        }
        if (path != nullptr && log->isFile(*path)) {
            throw reader.errorAtToken("writes the file of --log");
        }
    }
}

int launchProgram(int argc, const char* const* argv, const WindowFactory& openWindow,
                  std::ostream& out, std::ostream& err) {
    const auto parsed = parseCommandLine(argc, argv);
    if (const auto* early = std::get_if<EarlyExit>(&parsed)) {
        (early->status == 0 ? out : err) << early->message;
        return early->status;
    }
    const auto& options = std::get<ProgramOptions>(parsed);
    const StopSignals stopSignals;

    std::string script;
    const std::string where = options.keys ? "--keys" : options.keysFile.value_or("");
    if (options.headless) {
        if (options.keys) {
            script = *options.keys;
        } else {
            try {
                script = readKeyScriptFile(*options.keysFile);
            } catch (const KeyScriptFileError& e) {
                err << "zeltoraquimbavest: " << e.what() << "\n";
                return 2;
            }
        }
        // Every token is checked before the log is made, so that a bad script
        // leaves nothing behind.
        try {
            checkScript(script, where, nullptr);
        } catch (const KeyScriptError& e) {
            err << "zeltoraquimbavest: bad key script: " << e.what() << "\n";
            return 2;
        }
    }

    std::unique_ptr<EventLog> log;
    NoPupilEvents noEvents;
    if (options.logPath) {
        try {
            log = std::make_unique<EventLog>(*options.logPath, err);
        } catch (const std::runtime_error& e) {
            err << "zeltoraquimbavest: " << e.what() << "\n";
            return 2;
        }
    }
    PupilEvents& events = log ? static_cast<PupilEvents&>(*log) : noEvents;

    if (options.headless) {
        // Now that the log exists, another name of it is found by its file too.
        if (log) {
            try {
                checkScript(script, where, log.get());
            } catch (const KeyScriptError& e) {
                log->discardIfUnused();
                err << "zeltoraquimbavest: bad key script: " << e.what() << "\n";
                return 2;
            }
        }
        HeadlessFrontEnd frontEnd(KeyScriptReader(std::move(script), where));
        try {
            return runProgram(frontEnd, options, events, &frontEnd);
        } catch (const ScriptEnded& e) {
            err << "zeltoraquimbavest: " << e.what() << "\n";
            return 3;
        } catch (const SnapshotError& e) {
            err << "zeltoraquimbavest: " << e.what() << "\n";
            return 2;
        }
    }

    std::unique_ptr<FrontEnd> window;
    try {
        window = openWindow(options);
    } catch (const std::exception& e) {
        if (log) {
            log->discardIfUnused();
        }
        err << "zeltoraquimbavest: " << e.what() << "\n";
        return 2;
    }
    try {
        return runProgram(*window, options, events, nullptr);
    } catch (const DisplayLost& e) {
        err << "zeltoraquimbavest: " << e.what() << "\n";
        return 2;
    }
}

} // namespace

int launch(int argc, const char* const* argv, const WindowFactory& openWindow, std::ostream& out,
           std::ostream& err) {
    try {
        return launchProgram(argc, argv, openWindow, out, err);
    } catch (const std::bad_alloc&) {
        err << "zeltoraquimbavest: out of memory\n";
        return 2;
    }
}

} // namespace zq
