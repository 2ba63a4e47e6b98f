#include "app/FileIdentity.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace zq {
namespace {

namespace fs = std::filesystem;

// Where a path leads: its links followed, even to a file that does not exist
// yet, and the rest made absolute and plain.
fs::path destination(const std::string& path) {
    std::error_code error;
    fs::path p = fs::absolute(path, error);
    if (error) {
        return {};
    }
    // As many links in a row as the system itself would follow.
    for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(p, error)); ++hop) {
        const fs::path target = fs::read_symlink(p, error);
        if (error) {
            break;
        }
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    const fs::path resolved = fs::weakly_canonical(p, error);
    return error ? p.lexically_normal() : resolved;
}

} // namespace

std::optional<FileKey> fileKey(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileKey{status.st_dev, status.st_ino};
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    const fs::path where = destination(a);
    return !where.empty() && where == destination(b);
}

} // namespace zq
