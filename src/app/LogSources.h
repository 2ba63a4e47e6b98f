#pragma once
// The logs a report is made of, as a teacher hands them in: log files, folders
// of logs and zips of them (a platform's "download all submissions").

#include "report/ClassLog.h"

#include <ostream>
#include <string>
#include <vector>

namespace zq {

// What one argument names, to be read: a file (a log or a zip), or each
// `.jsonl` file of a folder and its subfolders, in name order. A folder's
// files carry the pupil's name their folder gives, as a platform's per-pupil
// folder does.
struct LogPath {
    std::string path;
    std::string pupil; // empty unless the folder names a pupil
};
std::vector<LogPath> logPaths(const std::string& argument);

// Whether the file is read as a zip of logs rather than as a log.
bool isZipName(const std::string& path);

// The largest log read, from a file or from a zip's entry, and the most a zip
// may expand to in all.
constexpr std::size_t largestLog = std::size_t{64} << 20;
constexpr std::size_t largestArchive = std::size_t{512} << 20;

// The `.jsonl` entries of a zip, in name order, appended to `into`; a zip that
// cannot be read, or expands past the limits (a zip bomb), adds none of its
// entries and says so in one line on `err`. Returns whether it was read.
bool readZipLogs(const std::string& path, std::vector<LogText>& into, std::ostream& err);

} // namespace zq
