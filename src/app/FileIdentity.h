#pragma once

#include <sys/types.h>

#include <compare>
#include <optional>
#include <string>

namespace zq {

// Whether two paths name the same file: the same file on the disk where both
// exist (so also under a hard link or a link), else the same place once links
// and dots are resolved (so also a link to a file not made yet).
bool sameFile(const std::string& a, const std::string& b);

// A file on the disk as the system knows it, whatever path names it: thousands
// of paths are told apart by sorting these, not by comparing every pair.
struct FileKey {
    dev_t device = 0;
    ino_t inode = 0;
    auto operator<=>(const FileKey&) const = default;
};

// None when nothing exists at the path (its links followed).
std::optional<FileKey> fileKey(const std::string& path);

} // namespace zq
