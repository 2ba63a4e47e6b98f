/*
 * Reads the file of a set of examples whole into memory, up to a fixed limit, and hands its text
 * to readExampleSet. A failure of the system, a file too long and a refused text each come back as
 * one line that begins with the path.
 */
#include "app/ExampleSetFile.h"

#include "platform/MessageText.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zq {

std::variant<ExampleSet, std::string> readExampleSetFile(const std::string& path) {
    const std::string shownPath = messageText(path);
    const auto cannotRead = [&](int error) {
        return shownPath + ": cannot read the set of examples: " + std::strerror(error);
    };
    std::error_code ec;
    // Opening a directory as a stream can succeed on Linux and fail only at the read, so it is
    // told apart first.
    if (std::filesystem::is_directory(path, ec)) {
        return cannotRead(EISDIR);
    }
    // Cleared so that an errno left by an earlier call is not reported as this one's cause.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return cannotRead(errno != 0 ? errno : ENOENT);
    }
    // One byte more than the most a set may take tells a file that is too long.
    std::string text(longestExampleSetFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        return cannotRead(errno != 0 ? errno : EIO);
    }
    // A file shorter than the buffer sets eof and fail but not bad; gcount is its true length.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > longestExampleSetFile) {
        return shownPath + ": the set of examples is longer than 1 MiB, far more than 99 "
                           "distributions take";
    }
    auto read = readExampleSet(text);
    if (auto* refusal = std::get_if<ExampleSetRefusal>(&read)) {
        return shownPath + ":" + std::to_string(refusal->line) + ": " + refusal->what;
    }
    return std::get<ExampleSet>(std::move(read));
}

} // namespace zq
