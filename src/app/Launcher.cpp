#include "app/Launcher.h"

#include "app/DescriptionOutput.h"
#include "app/EventLog.h"
#include "app/Program.h"
#include "app/ReportCommand.h"
#include "app/StateJson.h"
#include "platform/headless/HeadlessFrontEnd.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace zq {
namespace {

// The run with its log, if one is asked for: the log's times come from the
// front end's clock, so it is opened once the front end is there.
int runLogged(FrontEnd& frontEnd, const ProgramOptions& options, HeadlessFrontEnd* headless,
              std::ostream& out, std::ostream& err) {
    std::unique_ptr<EventLog> log;
    NoPupilEvents noEvents;
    if (options.logPath) {
        const auto wallClock =
            std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        try {
            log = std::make_unique<EventLog>(
                *options.logPath, [&frontEnd] { return frontEnd.now(); },
                LogSession{isoLocalTime(wallClock), ZQ_VERSION, options.pupil});
        } catch (const std::runtime_error& e) {
            err << "zeltoraquimbavest: " << e.what() << "\n";
            return 2;
        }
    }
    PupilEvents& events = log ? static_cast<PupilEvents&>(*log) : noEvents;
    RunOptions run;
    run.seed = options.seed;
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
    runProgram(frontEnd, events, run);
    return 0;
}

std::optional<std::string> readScript(const ProgramOptions& options, std::ostream& err) {
    if (options.keys) {
        return *options.keys;
    }
    std::ifstream file(*options.keysFile, std::ios::binary);
    std::ostringstream text;
    if (file) {
        text << file.rdbuf();
    }
    if (!file || file.bad()) {
        err << "zeltoraquimbavest: cannot read key script file " << *options.keysFile << "\n";
        return std::nullopt;
    }
    return text.str();
}

} // namespace

int launch(int argc, const char* const* argv, const WindowFactory& openWindow, std::ostream& out,
           std::ostream& err) {
    if (argc > 1 && std::string_view(argv[1]) == "report") {
        return runReport(argc - 1, argv + 1, out, err);
    }
    const auto parsed = parseCommandLine(argc, argv);
    if (const auto* early = std::get_if<EarlyExit>(&parsed)) {
        (early->status == 0 ? out : err) << early->message;
        return early->status;
    }
    const auto& options = std::get<ProgramOptions>(parsed);

    std::vector<ScriptItem> script;
    if (options.headless) {
        const auto text = readScript(options, err);
        if (!text) {
            return 2;
        }
        try {
            script = parseKeyScript(*text, options.keys ? "--keys" : *options.keysFile);
        } catch (const KeyScriptError& e) {
            err << "zeltoraquimbavest: bad key script: " << e.what() << "\n";
            return 2;
        }
    }

    if (options.headless) {
        HeadlessFrontEnd frontEnd(std::move(script));
        try {
            return runLogged(frontEnd, options, &frontEnd, out, err);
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
    return runLogged(*window, options, nullptr, out, err);
}

} // namespace zq
