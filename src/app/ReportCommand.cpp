#include "app/ReportCommand.h"

#include "app/FileIdentity.h"
#include "app/LogSources.h"
#include "app/StopSignals.h"
#include "platform/MessageText.h"
#include "platform/headless/AtomicFile.h"
#include "report/ClassLog.h"
#include "report/PupilFilter.h"
#include "report/ReportCsv.h"
#include "report/ReportHtml.h"
#include "report/ReportXlsx.h"
#include "texts/Language.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>

namespace zq {
namespace {

namespace fs = std::filesystem;

struct ReportOptions {
    std::optional<std::string> html;
    std::optional<std::string> csv;
    std::optional<std::string> xlsx;
    std::optional<std::string> pupil;
    std::optional<std::string> language;
    std::vector<std::string> logs;
};

// Closes a file when it goes.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// The log's whole text, or why it cannot be read.
std::optional<std::string> readLog(const std::string& path, std::string& why) {
    // Opened without waiting, so that a FIFO that no program writes to ends
    // at once, as an empty log, rather than holding the report up.
    const OpenFile file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    // What a writer there is, is waited for as it writes.
    const int flags = ::fcntl(file.fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    // A class's log is a few kilobytes; a file that never ends (a device) or
    // is far beyond any log (largestLog) is refused rather than read until
    // memory runs out.
    std::string text;
    // Made as large as the file at once: grown as it is read, the text
    // could take twice the log's size.
    if (S_ISREG(st.st_mode)) {
        text.reserve(std::min(static_cast<std::size_t>(st.st_size), largestLog));
    }
    std::array<char, 65536> chunk{};
    for (;;) {
        const ssize_t got = ::read(file.fd, chunk.data(), chunk.size());
        if (got == 0) {
            return text;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            why = std::string("a read failed: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (text.size() + static_cast<std::size_t>(got) > largestLog) {
            why = "it is larger than 64 MiB, or never ends";
            return std::nullopt;
        }
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

// Why the outputs cannot be written as asked, if they cannot: an output over a
// log would lose the log, two outputs in one file one of them.
std::optional<std::string> outputClash(const ReportOptions& options,
                                       const std::vector<LogPath>& paths) {
    std::set<FileKey> logs;
    for (const LogPath& log : paths) {
        if (const auto key = fileKey(log.path)) {
            logs.insert(*key);
        }
    }
    const std::array<std::pair<const char*, const std::optional<std::string>*>, 3> outputs{
        {{"-o", &options.html}, {"--csv", &options.csv}, {"--xlsx", &options.xlsx}}};
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const auto& [name, output] = outputs[i];
        if (!*output) {
            continue;
        }
        // An output that does not exist yet is no log that could be read.
        const auto key = fileKey(**output);
        if (key && logs.count(*key) != 0) {
            return std::string(name) + " " + messageText(**output) + " is one of the logs";
        }
        for (std::size_t j = 0; j < i; ++j) {
            const auto& [other, earlier] = outputs[j];
            if (*earlier && sameFile(**earlier, **output)) {
                return std::string(other) + " and " + name + " name the same file " +
                       messageText(**output);
            }
        }
    }
    return std::nullopt;
}

// The logs' texts, each file once; a zip gives its entries.
std::vector<LogText> readLogs(const std::vector<LogPath>& paths, std::ostream& err) {
    std::vector<LogText> logs;
    std::set<FileKey> read;
    for (const auto& [path, pupil] : paths) {
        // A log named twice (a shell pattern and its name, say) would count twice.
        const auto key = fileKey(path);
        if (key && !read.insert(*key).second) {
            err << "zeltoraquimbavest: log " << messageText(path)
                << " is named twice; it is read once\n";
            continue;
        }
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
    // Past the file size limit or into a closed pipe, a write fails and is
    // reported, and no file of the report's is left half made.
    const WriteFailureSignals writeFailures;
    ReportOptions options;
    CLI::App app{"The teacher's report of the logs written with --log: an HTML page and, with "
                 "--csv and --xlsx, one row for each estimation.",
                 "zeltoraquimbavest report"};
    app.add_option("-o,--output", options.html,
                   "Write the HTML report to FILE, not to standard output")
        ->type_name("FILE");
    app.add_option("--csv", options.csv, "Also write the CSV of the estimations to FILE")
        ->type_name("FILE");
    app.add_option("--xlsx", options.xlsx,
                   "Also write the estimations to FILE as a workbook (.xlsx), which a "
                   "spreadsheet opens with the same numbers in any language")
        ->type_name("FILE");
    app.add_option("--pupil", options.pupil,
                   "Report only this pupil, by the name the report gives, with every estimation")
        ->type_name("NAME");
    app.add_option("--language", options.language,
                   "The report's language: ca (Catalan), es (Spanish) or en (English), whatever "
                   "the languages of the logs; by default LANGUAGE, LC_ALL, LC_MESSAGES and LANG "
                   "decide, else Catalan. The CSV is the same in every language; the workbook's "
                   "header row and sheet are in the report's language")
        ->type_name("ca|es|en")
        ->check(CLI::IsMember({"ca", "es", "en"}));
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
    const Language language =
        options.language ? languageFromCode(*options.language).value() : languageFromEnvironment();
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
    ClassLog classLog = readClassLog(logs);
    for (const SkippedLine& skipped : classLog.skipped) {
        err << "zeltoraquimbavest: " << messageText(skippedLineMessage(skipped), 240) << "\n";
    }
    if (const long more = classLog.skippedLines - static_cast<long>(classLog.skipped.size());
        more > 0) {
        err << "zeltoraquimbavest: ... and " << more << " more skipped line"
            << (more == 1 ? "" : "s") << "\n";
    }
    if (classLog.events == 0) {
        err << "zeltoraquimbavest: no event in the logs, so no report\n";
        return 2;
    }
    if (options.pupil) {
        classLog = onlyPupil(classLog, *options.pupil);
        if (classLog.sessions.empty()) {
            err << "zeltoraquimbavest: no session of pupil " << messageText(*options.pupil)
                << " in the logs\n";
            return 2;
        }
    }

    if (options.csv && !write(*options.csv, reportCsv(classLog), err)) {
        return 2;
    }
    if (options.xlsx) {
        std::string workbook;
        try {
            workbook = reportXlsx(classLog, language);
        } catch (const std::runtime_error& e) {
            err << "zeltoraquimbavest: cannot make the workbook: " << e.what() << "\n";
            return 2;
        }
        if (!write(*options.xlsx, workbook, err)) {
            return 2;
        }
    }
    const std::string html = reportHtml(classLog, language);
    if (!options.html) {
        if (!(out << html).flush()) {
            err << "zeltoraquimbavest: cannot write the report to standard output\n";
            return 2;
        }
        return 0;
    }
    return write(*options.html, html, err) ? 0 : 2;
}

} // namespace zq
