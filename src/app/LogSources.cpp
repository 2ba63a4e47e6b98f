/*
 * Finds the logs that a path on the command line stands for, and expands those held in a zip. A
 * folder is walked for its .jsonl files, of which only the paths are listed, while a zip's .jsonl
 * entries are read into memory at once. Both ways pass over hidden parts, sort what they find by
 * path or name, and take the pupil from the folder directly around the log, through
 * submissionFolderPupil.
 */
#include "app/LogSources.h"

#include "platform/MessageText.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <memory>

namespace zq {
namespace {

namespace fs = std::filesystem;

bool endsWithNoCase(const std::string& text, std::string_view end) {
    if (text.size() < end.size()) {
        return false;
    }
    // The size check above keeps this start within the text.
    return std::equal(end.begin(), end.end(), text.end() - static_cast<long>(end.size()),
                      [](char a, char b) {
                          // tolower is undefined for a negative char, hence the casts.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

bool isLogName(const std::string& name) {
    return endsWithNoCase(name, ".jsonl");
}

// Hidden files and the resource forks a Mac adds to the zips it makes are no
// pupil's logs.
bool isHiddenPart(std::string_view part) {
    return (!part.empty() && part.front() == '.') || part == "__MACOSX";
}

// Tests each part between slashes: "a/.b/c.jsonl" is hidden by its second part.
bool hasHiddenPart(std::string_view path) {
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        if (isHiddenPart(path.substr(0, slash))) {
            return true;
        }
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
    }
    return false;
}

// The name of the folder a path lies in within what was handed in, or empty.
std::string parentFolderName(std::string_view path) {
    // "x/p1/log.jsonl" gives "p1", and "log.jsonl" gives an empty name.
    const std::size_t last = path.rfind('/');
    if (last == std::string_view::npos) {
        return {};
    }
    const std::string_view folder = path.substr(0, last);
    const std::size_t before = folder.rfind('/');
    return std::string(before == std::string_view::npos ? folder : folder.substr(before + 1));
}

// zip_discard closes without writing anything back, which suits an archive opened only to be read.
struct ZipClose {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The index is kept because the entries are opened by it after sorting has changed their order.
struct ZipEntry {
    zip_uint64_t index = 0;
    std::string name;
};

} // namespace

bool isZipName(const std::string& path) {
    return endsWithNoCase(path, ".zip");
}

std::vector<LogPath> logPaths(const std::string& argument) {
    std::error_code ec;
    // Anything but a folder is returned as it stands, whatever its ending and even if it does not
    // exist, with no pupil.
    if (!fs::is_directory(argument, ec)) {
        return {LogPath{argument, {}}};
    }
    std::vector<LogPath> found;
    fs::recursive_directory_iterator it(argument, fs::directory_options::skip_permission_denied,
                                        ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (isHiddenPart(name)) {
            if (it->is_directory(ec)) {
                // Nothing below a hidden folder is visited, so testing each entry's own name is
                // enough here.
                it.disable_recursion_pending();
            }
            continue;
        }
        if (!isLogName(name) || !it->is_regular_file(ec)) {
            continue;
        }
        // Taken relative to the argument, so the name of the folder handed in is never used for a
        // pupil: for "in", the file "in/a.jsonl" has none and "in/p1/a.jsonl" has "p1".
        const std::string relative = it->path().lexically_relative(argument).generic_string();
        found.push_back(
            LogPath{it->path().string(), submissionFolderPupil(parentFolderName(relative))});
    }
    // Directory iteration has no set order; sorting gives the same list each time.
    std::sort(found.begin(), found.end(),
              [](const LogPath& a, const LogPath& b) { return a.path < b.path; });
    return found;
}

bool readZipLogs(const std::string& path, std::vector<LogText>& into, std::ostream& err) {
    int error = 0;
    const std::unique_ptr<zip_t, ZipClose> archive(zip_open(path.c_str(), ZIP_RDONLY, &error));
    if (!archive) {
        // With no archive to ask, the reason has to be built from the bare error code.
        zip_error_t why;
        zip_error_init_with_code(&why, error);
        err << "zeltoraquimbavest: cannot read zip " << messageText(path) << ": "
            << zip_error_strerror(&why) << "\n";
        zip_error_fini(&why);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<ZipEntry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        // Names are UTF-8 where the zip marks them so, else the code page of
        // the old PC zips (CP437), which libzip turns into UTF-8.
        const char* name = zip_get_name(archive.get(), index, ZIP_FL_ENC_STRICT);
        // A zip lists its entries flat, with no folder to skip, so the whole path is tested for
        // hidden parts.
        if (name == nullptr || !isLogName(name) || hasHiddenPart(name)) {
            continue;
        }
        entries.push_back(ZipEntry{index, name});
    }
    std::sort(entries.begin(), entries.end(),
              [](const ZipEntry& a, const ZipEntry& b) { return a.name < b.name; });

    // The sizes an archive states are not trusted: what counts is what the
    // entries expand to, read a chunk at a time and stopped at the limits.
    std::vector<LogText> read;
    std::size_t total = 0;
    std::array<char, 65536> chunk{};
    for (const ZipEntry& entry : entries) {
        // Closed at the end of each turn, and so before the archive it reads from.
        const std::unique_ptr<zip_file_t, ZipFileClose> file(
            zip_fopen_index(archive.get(), entry.index, 0));
        if (!file) {
            err << "zeltoraquimbavest: cannot read zip " << messageText(path) << ": "
                << messageText(entry.name) << ": " << zip_strerror(archive.get()) << "\n";
            return false;
        }
        std::string text;
        for (;;) {
            const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
            if (got < 0) {
                err << "zeltoraquimbavest: cannot read zip " << messageText(path) << ": "
                    << messageText(entry.name) << ": " << zip_file_strerror(file.get()) << "\n";
                return false;
            }
            if (got == 0) {
                break;
            }
            const auto size = static_cast<std::size_t>(got);
            total += size;
            // Tested before the append, so a text never grows beyond largestLog; total runs on
            // across the entries, so many small logs are bounded too. Reaching a limit exactly is
            // still accepted.
            if (text.size() + size > largestLog || total > largestArchive) {
                err << "zeltoraquimbavest: zip " << messageText(path)
                    << " skipped: it expands past 64 MiB a log or 512 MiB in all\n";
                return false;
            }
            text.append(chunk.data(), size);
        }
        LogText log{path + "/" + entry.name, std::move(text)};
        log.pupil = submissionFolderPupil(parentFolderName(entry.name));
        read.push_back(std::move(log));
    }
    // Reached only when every entry was read: a failure on the last one leaves the caller's list
    // as it was, with none of this zip's logs.
    into.insert(into.end(), std::make_move_iterator(read.begin()),
                std::make_move_iterator(read.end()));
    return true;
}

} // namespace zq
