#pragma once
// The folders of the sources as a graph of who includes whom, read from the
// quoted #include lines, and the two rules the layers keep: the emulated PC
// (platform/) includes nothing of the program above it, and no folder depends,
// through others, on itself.

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zq::test {

// A source file by its path under src/, and its text.
using SourceTree = std::map<std::string, std::string>;

struct QuotedInclude {
    std::string file; // the including file, under src/
    int line = 0;
    std::string header; // as written: "model/DistributionStats.h"
};

inline std::vector<QuotedInclude> quotedIncludes(const SourceTree& tree) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<QuotedInclude> found;
    for (const auto& [file, text] : tree) {
        std::istringstream lines(text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            std::smatch match;
            if (std::regex_search(line, match, include)) {
                found.push_back({file, number, match[1]});
            }
        }
    }
    return found;
}

// The folder of a path under src/: "platform/sdl/SdlWindow.h" is in
// "platform/sdl"; a path without a folder is in "".
inline std::string folderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// The top folder of a path: "platform/sdl/SdlWindow.h" is under "platform".
inline std::string topFolderOf(std::string_view path) {
    const std::size_t slash = path.find('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// Lines that break the platform's rule: a file under platform/ including a
// header of another folder of src/.
inline std::vector<std::string> platformReachingUp(const SourceTree& tree) {
    std::vector<std::string> faults;
    for (const QuotedInclude& i : quotedIncludes(tree)) {
        const bool fromPlatform = topFolderOf(i.file) == "platform";
        const bool folderNamed = i.header.find('/') != std::string::npos;
        if (fromPlatform && folderNamed && topFolderOf(i.header) != "platform") {
            faults.push_back(i.file + ":" + std::to_string(i.line) + " includes " + i.header);
        }
    }
    return faults;
}

using FolderGraph = std::map<std::string, std::set<std::string>>;

// Which folder includes headers of which other folder; a header named without
// a folder is the includer's neighbour and adds nothing. With topFolders, the
// subfolders count as their top folder (platform/sdl as platform).
inline FolderGraph folderGraph(const SourceTree& tree, bool topFolders) {
    FolderGraph graph;
    for (const QuotedInclude& i : quotedIncludes(tree)) {
        if (i.header.find('/') == std::string::npos) {
            continue;
        }
        const std::string from = topFolders ? topFolderOf(i.file) : folderOf(i.file);
        const std::string to = topFolders ? topFolderOf(i.header) : folderOf(i.header);
        if (from != to) {
            graph[from].insert(to);
        }
    }
    return graph;
}

// A cycle of the graph as the folders along it, the first repeated at the end
// ("estimate", "feedback", "estimate"); nothing when there is none.
inline std::optional<std::vector<std::string>> findCycle(const FolderGraph& graph) {
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::optional<std::vector<std::string>> cycle;
    const auto visit = [&](const auto& self, const std::string& folder) -> void {
        marks[folder] = Mark::OnPath;
        path.push_back(folder);
        const auto edges = graph.find(folder);
        if (edges != graph.end()) {
            for (const std::string& next : edges->second) {
                if (cycle) {
                    break;
                }
                if (marks[next] == Mark::OnPath) {
                    const auto start = std::find(path.begin(), path.end(), next);
                    cycle = std::vector<std::string>(start, path.end());
                    cycle->push_back(next);
                } else if (marks[next] == Mark::Unseen) {
                    self(self, next);
                }
            }
        }
        path.pop_back();
        marks[folder] = Mark::Done;
    };
    for (const auto& [folder, edges] : graph) {
        if (!cycle && marks[folder] == Mark::Unseen) {
            visit(visit, folder);
        }
    }
    return cycle;
}

} // namespace zq::test
