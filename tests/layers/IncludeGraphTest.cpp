// The layers of src/ point one way: the emulated PC knows nothing of the
// program above it, and no folder depends on itself through others. Checked
// on the sources themselves, and on small trees that break the rules, so that
// the check is seen to catch what it is for.

#include "layers/IncludeGraph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zq::test {
namespace {

namespace fs = std::filesystem;

SourceTree programSources() {
    const fs::path src = fs::path(ZQ_SOURCE_DIR) / "src";
    SourceTree tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& path = entry.path();
        if (entry.is_regular_file() && (path.extension() == ".h" || path.extension() == ".cpp")) {
            std::ifstream in(path, std::ios::binary);
            tree[fs::relative(path, src).generic_string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return tree;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : " -> ") + part;
    }
    return text;
}

TEST(Layers, ThePlatformIncludesOnlyItsOwnHeaders) {
    const SourceTree tree = programSources();
    ASSERT_GT(tree.count("platform/Machine.h"), 0u) << "the sources were not found";
    EXPECT_EQ(platformReachingUp(tree), std::vector<std::string>{});
}

TEST(Layers, NoFolderOfTheSourcesDependsOnItself) {
    const SourceTree tree = programSources();
    for (const bool topFolders : {true, false}) {
        const FolderGraph graph = folderGraph(tree, topFolders);
        ASSERT_FALSE(graph.empty());
        const auto cycle = findCycle(graph);
        EXPECT_FALSE(cycle.has_value()) << joined(cycle.value_or(std::vector<std::string>{}));
    }
}

struct TreeCase {
    const char* what;
    SourceTree tree;
    std::vector<std::string> reachingUp;
    std::optional<std::vector<std::string>> topCycle;
    std::optional<std::vector<std::string>> folderCycle;
};

TEST(Layers, TheCheckFindsWhatBreaksTheRules) {
    using Cycle = std::vector<std::string>;
    const std::vector<TreeCase> cases = {
        {"layers pointing down",
         {{"platform/Machine.h", "#include <string>\n#include \"platform/Display.h\"\n"},
          {"platform/Display.h", ""},
          {"platform/sdl/SdlWindow.cpp", "#include \"platform/Display.h\"\n"},
          {"model/Stats.h", "// #include \"app/Program.h\" in a comment\n"},
          {"chart/Chart.cpp", "#include \"model/Stats.h\"\n#include \"platform/Machine.h\"\n"},
          {"app/Main.cpp", "#include \"chart/Chart.h\"\n#include \"platform/sdl/SdlWindow.h\"\n"}},
         {},
         std::nullopt,
         std::nullopt},
        {"the platform reaching up",
         {{"platform/Machine.cpp",
           "#include \"platform/Machine.h\"\n\n#include \"model/Stats.h\"\n"},
          {"platform/web/WebMain.cpp", "  #  include \"app/Program.h\"\n"}},
         {"platform/Machine.cpp:3 includes model/Stats.h",
          "platform/web/WebMain.cpp:1 includes app/Program.h"},
         std::nullopt,
         std::nullopt},
        {"two folders using each other",
         {{"feedback/Balance.cpp", "#include \"estimate/Sweep.h\"\n"},
          {"estimate/Judging.cpp", "#include \"feedback/Balance.h\"\n"}},
         {},
         Cycle{"estimate", "feedback", "estimate"},
         Cycle{"estimate", "feedback", "estimate"}},
        {"a cycle through three folders",
         {{"chart/A.h", "#include \"estimate/B.h\"\n"},
          {"estimate/B.h", "#include \"screens/C.h\"\n"},
          {"screens/C.h", "#include \"chart/A.h\"\n"}},
         {},
         Cycle{"chart", "estimate", "screens", "chart"},
         Cycle{"chart", "estimate", "screens", "chart"}},
        {"a cycle seen only between top folders",
         {{"platform/sdl/Window.cpp", "#include \"model/Stats.h\"\n"},
          {"model/Stats.h", "#include \"platform/Display.h\"\n"}},
         {"platform/sdl/Window.cpp:1 includes model/Stats.h"},
         Cycle{"model", "platform", "model"},
         std::nullopt},
    };
    for (const TreeCase& c : cases) {
        EXPECT_EQ(platformReachingUp(c.tree), c.reachingUp) << c.what;
        EXPECT_EQ(findCycle(folderGraph(c.tree, true)), c.topCycle) << c.what;
        EXPECT_EQ(findCycle(folderGraph(c.tree, false)), c.folderCycle) << c.what;
    }
}

} // namespace
} // namespace zq::test
