#include "app/ReportCommand.h"

#include "app/FileIdentity.h"
#include "app/LogSources.h"
#include "platform/MessageText.h"
#include "platform/headless/AtomicFile.h"
#include "report/ClassLog.h"
#include "report/ReportCsv.h"
#include "report/ReportHtml.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

namespace zq {
namespace {

namespace fs = std::filesystem;

struct ReportOptions {
    std::optional<std::string> html;
    std::optional<std::string> csv;
    std::vector<std::string> logs;
};

// The log's whole text, or why it cannot be read.
std::optional<std::string> readLog(const std::string& path, std::string& why) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    // A class's log is a few kilobytes; a file that never ends (a device) or
    // is far beyond any log is refused rather than read until memory runs out.
    std::string text;
    std::array<char, 65536> chunk{};
    while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0) {
        const auto got = static_cast<std::size_t>(file.gcount());
        if (text.size() + got > largestLog) {
            why = "it is larger than 64 MiB, or never ends";
            return std::nullopt;
        }
        text.append(chunk.data(), got);
    }
    if (file.bad()) {
        why = "a read failed";
        return std::nullopt;
    }
    return text;
}

// Why the outputs cannot be written as asked, if they cannot: an output over a
// log would lose the log.
std::optional<std::string> outputClash(const ReportOptions& options,
                                       const std::vector<LogPath>& logs) {
    for (const auto& [name, output] : {std::pair{"-o", options.html}, {"--csv", options.csv}}) {
        if (!output) {
            continue;
        }
        for (const LogPath& log : logs) {
            if (sameFile(*output, log.path)) {
                return std::string(name) + " " + messageText(*output) + " is one of the logs";
            }
        }
    }
    if (options.html && options.csv && sameFile(*options.html, *options.csv)) {
        return "-o and --csv name the same file " + messageText(*options.csv);
    }
    return std::nullopt;
}

// The logs' texts, each file once; a zip gives its entries.
std::vector<LogText> readLogs(const std::vector<LogPath>& paths, std::ostream& err) {
    std::vector<LogText> logs;
    std::vector<std::string> readPaths;
    for (const auto& [path, pupil] : paths) {
        // A log named twice (a shell pattern and its name, say) would count twice.
        const bool again =
            std::any_of(readPaths.begin(), readPaths.end(),
                        [&](const std::string& read) { return sameFile(read, path); });
        if (again) {
            err << "zeltoraquimbavest: log " << messageText(path)
                << " is named twice; it is read once\n";
            continue;
        }
        readPaths.push_back(path);
        std::error_code ec;
        if (isZipName(path) && fs::is_regular_file(path, ec)) {
            readZipLogs(path, logs, err);
            continue;
        }
        std::string why;
        if (auto text = readLog(path, why)) {
            logs.push_back(LogText{path, std::move(*text), pupil});
        } else {
            err << "zeltoraquimbavest: cannot read log " << messageText(path) << ": " << why
                << "\n";
        }
    }
    return logs;
}

bool write(const std::string& path, const std::string& text, std::ostream& err) {
    try {
        writeFileAtomically(
            path, std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
        return true;
    } catch (const std::runtime_error& e) {
        err << "zeltoraquimbavest: " << e.what() << "\n";
        return false;
    }
}

} // namespace

int runReport(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    ReportOptions options;
    CLI::App app{"The teacher's report of the logs written with --log: an HTML page (in "
                 "Catalan) and, with --csv, one CSV row for each estimation.",
                 "zeltoraquimbavest report"};
    app.add_option("-o,--output", options.html,
                   "Write the HTML report to FILE, not to standard output")
        ->type_name("FILE");
    app.add_option("--csv", options.csv, "Also write the CSV of the estimations to FILE")
        ->type_name("FILE");
    app.add_option("LOG", options.logs,
                   "A log written with --log, a folder of them (its .jsonl files) or a zip of them")
        ->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "zeltoraquimbavest report: " << messageText(e.what(), 240)
            << " (see zeltoraquimbavest report --help)\n";
        return 2;
    }
    // What each argument names: a folder is its logs.
    std::vector<LogPath> paths;
    for (const std::string& argument : options.logs) {
        std::vector<LogPath> found = logPaths(argument);
        if (found.empty()) {
            err << "zeltoraquimbavest: folder " << messageText(argument)
                << " holds no log (.jsonl)\n";
        }
        paths.insert(paths.end(), found.begin(), found.end());
    }
    if (const auto clash = outputClash(options, paths)) {
        err << "zeltoraquimbavest report: " << *clash << "\n";
        return 2;
    }

    const std::vector<LogText> logs = readLogs(paths, err);
    if (logs.empty()) {
        err << "zeltoraquimbavest: no log could be read\n";
        return 2;
    }
    const ClassLog classLog = readClassLog(logs);
    for (const SkippedLine& skipped : classLog.skipped) {
        err << "zeltoraquimbavest: " << messageText(skippedLineMessage(skipped), 240) << "\n";
    }
    if (classLog.events == 0) {
        err << "zeltoraquimbavest: no event in the logs, so no report\n";
        return 2;
    }

    if (options.csv && !write(*options.csv, reportCsv(classLog), err)) {
        return 2;
    }
    const std::string html = reportHtml(classLog);
    if (!options.html) {
        out << html;
        return out.flush() ? 0 : 2;
    }
    return write(*options.html, html, err) ? 0 : 2;
}

} // namespace zq
