// The teacher's guide, in each of its languages, shows the program as it is:
// its committed pictures are the ones scripts/guide-pictures.sh makes now with
// the built program in that language, and the guide shows every one of them,
// at the old screen's 4:3 shape.
#include "platform/headless/PngImage.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace zq {
namespace {

namespace fs = std::filesystem;

const fs::path sourceDir = ZQ_SOURCE_DIR;

// A guide, the folder of its pictures beside it under docs/, and the
// language the script makes them in.
struct Guide {
    const char* language;
    const char* file;
    const char* folder;
    friend void PrintTo(const Guide& g, std::ostream* os) { *os << g.language; }
};

const Guide guides[] = {{"ca", "guia-professorat.md", "guia"},
                        {"es", "guia-profesorado.md", "guia-profesorado"},
                        {"en", "teachers-guide.md", "teachers-guide"}};

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> readBytes(const fs::path& path) {
    const std::string text = readText(path);
    return {text.begin(), text.end()};
}

std::set<std::string> pictureNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

// Runs the picture script for the guide's language into a folder of its own
// and gives the folder.
class GuidePictures : public testing::TestWithParam<Guide> {
  protected:
    void SetUp() override {
        const Guide& guide = GetParam();
        committedDir_ = sourceDir / "docs" / guide.folder;
        guidePath_ = sourceDir / "docs" / guide.file;
        regenerate_ = std::string("run scripts/guide-pictures.sh --language ") + guide.language +
                      " (after building) and commit docs/" + guide.folder;
        made_ = fs::temp_directory_path() /
                ("zq-guide-" + std::to_string(getpid()) + "-" + guide.language + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // A parameterised test's name holds a slash.
        std::string name = made_.filename().string();
        std::replace(name.begin(), name.end(), '/', '-');
        made_ = made_.parent_path() / name;
        fs::remove_all(made_);
        const std::string command = "'" + (sourceDir / "scripts" / "guide-pictures.sh").string() +
                                    "' --language " + guide.language + " '" + ZQ_BINARY + "' '" +
                                    made_.string() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "scripts/guide-pictures.sh failed: " << command;
        madeNames_ = pictureNames(made_);
        ASSERT_FALSE(madeNames_.empty()) << "the script made no pictures";
    }
    void TearDown() override { fs::remove_all(made_); }

    fs::path committedDir_;
    fs::path guidePath_;
    std::string regenerate_;
    fs::path made_;
    std::set<std::string> madeNames_;
};

TEST_P(GuidePictures, CommittedPicturesAreTheOnesTheScriptMakesNow) {
    ASSERT_TRUE(fs::is_directory(committedDir_))
        << "no " << committedDir_.string() << ": " << regenerate_;
    for (const std::string& name : madeNames_) {
        const fs::path committed = committedDir_ / name;
        if (!fs::exists(committed)) {
            ADD_FAILURE() << committedDir_.string() << "/" << name
                          << " is missing: " << regenerate_;
            continue;
        }
        const DecodedPng want = decodePng(readBytes(made_ / name));
        const DecodedPng have = decodePng(readBytes(committed));
        if (have.width != want.width || have.height != want.height) {
            ADD_FAILURE() << committedDir_.string() << "/" << name << " is " << have.width << "x"
                          << have.height << ", the program now makes " << want.width << "x"
                          << want.height << ": " << regenerate_;
            continue;
        }
        for (std::size_t i = 0; i < want.pixels.size(); ++i) {
            if (have.pixels[i] != want.pixels[i]) {
                const auto width = static_cast<std::size_t>(want.width);
                ADD_FAILURE() << committedDir_.string() << "/" << name
                              << " differs from what the program shows now"
                              << " (first at x " << i % width << ", y " << i / width
                              << "): " << regenerate_;
                break;
            }
        }
    }
    for (const std::string& name : pictureNames(committedDir_)) {
        EXPECT_TRUE(madeNames_.contains(name))
            << committedDir_.string() << "/" << name
            << " is no longer made by scripts/guide-pictures.sh: remove it";
    }
}

struct ImageTag {
    std::string text;
    std::map<std::string, std::string> attributes;

    std::string attribute(const std::string& name) const {
        const auto found = attributes.find(name);
        return found == attributes.end() ? "" : found->second;
    }
};

std::vector<ImageTag> imageTags(const std::string& markdown) {
    static const std::regex tag(R"(<img\s[^>]*>)");
    static const std::regex attribute(R"re(([a-z]+)="([^"]*)")re");
    std::vector<ImageTag> tags;
    for (auto t = std::sregex_iterator(markdown.begin(), markdown.end(), tag);
         t != std::sregex_iterator(); ++t) {
        ImageTag found{t->str(), {}};
        for (auto a = std::sregex_iterator(found.text.begin(), found.text.end(), attribute);
             a != std::sregex_iterator(); ++a) {
            found.attributes[(*a)[1].str()] = (*a)[2].str();
        }
        tags.push_back(std::move(found));
    }
    return tags;
}

TEST_P(GuidePictures, GuideShowsEveryPictureAtFourToThreeWithWords) {
    const std::string guide = readText(guidePath_);
    ASSERT_FALSE(guide.empty()) << "no " << guidePath_;
    const std::string folder = std::string(GetParam().folder) + "/";

    std::set<std::string> shown;
    for (const ImageTag& tag : imageTags(guide)) {
        const std::string src = tag.attribute("src");
        if (!src.starts_with(folder)) {
            ADD_FAILURE() << "a picture of the guide lies outside docs/" << folder << ": "
                          << tag.text;
            continue;
        }
        const std::string name = src.substr(folder.size());
        shown.insert(name);
        EXPECT_TRUE(fs::exists(committedDir_ / name)) << tag.text << ": no docs/" << folder << name;
        const long width = std::atol(tag.attribute("width").c_str());
        const long height = std::atol(tag.attribute("height").c_str());
        EXPECT_TRUE(width > 0 && width * 3 == height * 4)
            << tag.text << ": a picture is shown at the old screen's 4:3 shape";
        EXPECT_FALSE(tag.attribute("alt").empty()) << tag.text << ": a picture needs its alt text";
    }

    // A picture named in any other way (a Markdown image, a link) would be
    // shown squashed to the mode's own pixels, or not at all.
    const std::regex anyReference(folder + R"([A-Za-z0-9_.-]+\.png)");
    for (auto r = std::sregex_iterator(guide.begin(), guide.end(), anyReference);
         r != std::sregex_iterator(); ++r) {
        EXPECT_TRUE(shown.contains(r->str().substr(folder.size())))
            << r->str() << " is named in the guide outside an <img> tag";
    }
    for (const std::string& name : madeNames_) {
        EXPECT_TRUE(shown.contains(name)) << "the guide does not show " << folder << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, GuidePictures, testing::ValuesIn(guides),
                         [](const testing::TestParamInfo<Guide>& info) {
                             return std::string(info.param.language);
                         });

} // namespace
} // namespace zq
