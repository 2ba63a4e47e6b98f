#include "app/Launcher.h"

#include "app/DescriptionOutput.h"
#include "app/EventLog.h"
#include "app/FileIdentity.h"
#include "app/Program.h"
#include "app/ReportCommand.h"
#include "app/StateJson.h"
#include "app/StopSignals.h"
#include "platform/headless/HeadlessFrontEnd.h"
#include "platform/headless/KeyScriptFile.h"

#include <new>
#include <ostream>

namespace zq {
namespace {

// The run with its log, if one is asked for: the log's times come from the
// front end's clock, so it is opened once the front end is there.
int runLogged(FrontEnd& frontEnd, const ProgramOptions& options, HeadlessFrontEnd* headless,
              const LessonRunner& runLesson, std::ostream& out, std::ostream& err) {
    std::unique_ptr<EventLog> log;
    NoPupilEvents noEvents;
    // Headless runs are Catalan unless asked, so that no test depends on the machine's locale.
    const Language language =
        options.language.value_or(headless != nullptr ? Language::ca : languageFromEnvironment());
    if (options.logPath) {
        const auto wallClock =
            std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        try {
            log = std::make_unique<EventLog>(
                *options.logPath, [&frontEnd] { return frontEnd.now(); },
                LogSession{isoLocalTime(wallClock), ZQ_VERSION, options.pupil, std::nullopt,
                           std::string(languageCode(language)),
                           options.examples ? std::optional(options.examples->title)
                                            : std::nullopt});
        } catch (const std::runtime_error& e) {
            err << "zeltoraquimbavest: " << e.what() << "\n";
            return 2;
        }
    }
    PupilEvents& events = log ? static_cast<PupilEvents&>(*log) : noEvents;
    RunOptions run;
    run.seed = options.seed;
    run.lesson.language = language;
    if (options.examples) {
        run.lesson.examples = &*options.examples;
        run.lesson.choices = options.examples->choices;
    }
    if (headless != nullptr) {
        run.watchState = [headless](const Machine& machine, const ProgramState& state) {
            headless->setStateSource(
                [&state, &machine] { return programStateJson(state, machine); });
        };
    }
    DescriptionOutput describe(out);
    if (options.describe) {
        run.screenNotes = [&describe](const ScreenNotes& notes) { describe(notes); };
    }
    StoppableFrontEnd stoppable(frontEnd);
    runLesson(stoppable, events, run);
    return 0;
}

// Checks the whole script before its first key: every token, and that no
// snapshot or state would be written over the log, under its name or another.
void checkScript(const std::string& text, const std::string& where,
                 const std::optional<std::string>& logPath) {
    KeyScriptReader reader = KeyScriptReader::over(text, where);
    while (const std::optional<ScriptItem> item = reader.next()) {
        const std::string* path = nullptr;
        if (const auto* snap = std::get_if<SnapshotRequest>(&*item)) {
            path = &snap->path;
        } else if (const auto* state = std::get_if<StateRequest>(&*item)) {
            path = &state->path;
        }
        if (path != nullptr && logPath && sameFile(*path, *logPath)) {
            throw reader.errorAtToken("writes the file of --log");
        }
    }
}

int launchProgram(int argc, const char* const* argv, const WindowFactory& openWindow,
                  const LessonRunner& runLesson, std::ostream& out, std::ostream& err) {
    if (argc > 1 && std::string_view(argv[1]) == "report") {
        return runReport(argc - 1, argv + 1, out, err);
    }
    const auto parsed = parseCommandLine(argc, argv);
    if (const auto* early = std::get_if<EarlyExit>(&parsed)) {
        (early->status == 0 ? out : err) << early->message;
        return early->status;
    }
    const auto& options = std::get<ProgramOptions>(parsed);
    const StopSignals stopSignals;

    if (options.headless) {
        std::string script;
        const std::string where = options.keys ? "--keys" : *options.keysFile;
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
        try {
            checkScript(script, where, options.logPath);
        } catch (const KeyScriptError& e) {
            err << "zeltoraquimbavest: bad key script: " << e.what() << "\n";
            return 2;
        }
        HeadlessFrontEnd frontEnd(KeyScriptReader(std::move(script), where));
        try {
            return runLogged(frontEnd, options, &frontEnd, runLesson, out, err);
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
        err << "zeltoraquimbavest: " << e.what() << "\n";
        return 2;
    }
    try {
        return runLogged(*window, options, nullptr, runLesson, out, err);
    } catch (const DisplayLost& e) {
        err << "zeltoraquimbavest: " << e.what() << "\n";
        return 2;
    }
}

} // namespace

int launch(int argc, const char* const* argv, const WindowFactory& openWindow, std::ostream& out,
           std::ostream& err, const LessonRunner& runLesson) {
    // Whatever escapes the run ends it with a line and a status, never with
    // an abort: a fault of the program's own is status 4, as a lack of
    // memory, which the user can do something about, stays 2.
    try {
        return launchProgram(argc, argv, openWindow, runLesson, out, err);
    } catch (const std::bad_alloc&) {
        err << "zeltoraquimbavest: out of memory\n";
        return 2;
    } catch (const std::exception& e) { // InternalError above all
        err << "zeltoraquimbavest: internal error: " << e.what() << "\n";
        return 4;
    } catch (...) {
        err << "zeltoraquimbavest: internal error: an exception of no known kind\n";
        return 4;
    }
}

} // namespace zq
