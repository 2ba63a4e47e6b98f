#pragma once
// An empty folder of the test's own under the system's temporary one,
// emptied again if an earlier run left it behind.

#include <filesystem>
#include <string>

namespace zq::test {

inline std::filesystem::path freshDirectory(const std::string& prefix, const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zq-" + prefix + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace zq::test
