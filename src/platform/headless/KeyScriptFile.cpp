#include "platform/headless/KeyScriptFile.h"

#include "platform/MessageText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace zq {
namespace {

class OpenFile {
  public:
    explicit OpenFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

[[noreturn]] void cannotRead(const std::string& path, int error) {
    throw KeyScriptFileError("cannot read key script file " + messageText(path) + ": " +
                             std::strerror(error));
}

[[noreturn]] void tooLong(const std::string& path) {
    throw KeyScriptFileError("key script file " + messageText(path) +
                             " is longer than 64 MiB, the most a script may hold");
}

} // namespace

std::string readKeyScriptFile(const std::string& path) {
    const OpenFile file(path);
    struct stat st {};
    if (file.fd() < 0 || ::fstat(file.fd(), &st) != 0) {
        cannotRead(path, errno);
    }
    if (S_ISDIR(st.st_mode)) {
        cannotRead(path, EISDIR);
    }
    std::string text;
    if (S_ISREG(st.st_mode)) {
        if (static_cast<std::size_t>(st.st_size) > longestScriptFile) {
            tooLong(path);
        }
        // The whole file at once, so that reading it costs no more than its size.
        text.reserve(static_cast<std::size_t>(st.st_size));
    }
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t n = ::read(file.fd(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            cannotRead(path, errno);
        }
        if (n == 0) {
            break;
        }
        if (text.size() + static_cast<std::size_t>(n) > longestScriptFile) {
            tooLong(path);
        }
        text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(text).starts_with(byteOrderMark)) {
        text.erase(0, byteOrderMark.size());
    }
    return text;
}

} // namespace zq
