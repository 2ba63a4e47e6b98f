#include "platform/headless/AtomicFile.h"

#include "platform/MessageText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>

namespace zq {
namespace {

[[noreturn]] void fail(const std::string& path, int error) {
    throw std::runtime_error("cannot write " + messageText(path) + ": " + std::strerror(error));
}

// Writes every byte; false with errno set when the file takes no more.
bool writeAll(int fd, std::span<const unsigned char> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

void closeOrFail(int fd, const std::string& path) {
    if (::close(fd) != 0 && errno != EINTR) {
        fail(path, errno);
    }
}

// A device or a FIFO cannot be replaced by a file: it is written as it is.
void writeStraight(const std::string& path, std::span<const unsigned char> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        fail(path, errno);
    }
    if (!writeAll(fd, bytes)) {
        const int error = errno;
        ::close(fd);
        fail(path, error);
    }
    closeOrFail(fd, path);
}

// A new file beside `path` with a name no other file has: made exclusively,
// so that nothing already there (a link, another run's file) is ever opened.
std::pair<int, std::string> newFileBeside(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // Short enough that the name with its ending stays within a folder's limit.
    const std::string name = path.substr(folder.size(), 200);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::uint64_t unique =
            (static_cast<std::uint64_t>(random()) << 32) ^ static_cast<std::uint64_t>(random());
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%016llx.partial",
                      static_cast<unsigned long long>(unique));
        std::string temporary = folder + "." + name + suffix;
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return {fd, std::move(temporary)};
        }
        if (errno != EEXIST && errno != EINTR) {
            fail(path, errno);
        }
    }
    fail(path, EEXIST);
}

} // namespace

void writeFileAtomically(const std::string& path, std::span<const unsigned char> bytes) {
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode)) {
        writeStraight(path, bytes);
        return;
    }
    const auto [fd, temporary] = newFileBeside(path);
    // A file that is replaced keeps who may read it.
    bool done = !exists || !S_ISREG(target.st_mode) || ::fchmod(fd, target.st_mode & 07777) == 0;
    done = done && writeAll(fd, bytes);
    int error = errno;
    if (::close(fd) != 0 && done && errno != EINTR) {
        done = false;
        error = errno;
    }
    if (done && ::rename(temporary.c_str(), path.c_str()) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        ::unlink(temporary.c_str());
        fail(path, error);
    }
}

} // namespace zq
