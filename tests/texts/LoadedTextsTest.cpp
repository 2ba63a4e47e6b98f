// The tables a program built with Catalan alone loads: each text as the
// program built with every language has it, and nothing from a table that is
// cut short, of another build, or overruns its strings.

#include "texts/LoadedTexts.h"
#include "texts/LessonSettings.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zq {
namespace {

std::vector<std::byte> tableFile(const std::string& code) {
    std::ifstream in(std::string(ZQ_LOADABLE_TEXTS) + "/texts-program-" + code + ".bin",
                     std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::byte> out(bytes.size());
    std::memcpy(out.data(), bytes.data(), bytes.size());
    return out;
}

TEST(LoadedTexts, HoldEveryTextAsTheProgramsOwnTables) {
    for (const Language language : {Language::es, Language::en}) {
        const auto bytes = tableFile(std::string(languageCode(language)));
        ASSERT_FALSE(bytes.empty());
        const auto loaded = LoadedTexts::read(language, bytes);
        ASSERT_NE(loaded, nullptr);
        const Catalogue& texts = loaded->catalogue();
        const Catalogue& own = Catalogue::of(language);
        EXPECT_EQ(texts.language(), language);
        for (std::uint16_t i = 0; i < firstReportText; ++i) {
            const auto id = static_cast<TextId>(i);
            EXPECT_EQ(texts.text(id), own.text(id)) << i;
            EXPECT_EQ(texts.words(id), own.words(id)) << i;
            EXPECT_EQ(texts.spoken(id), own.spoken(id)) << i;
            EXPECT_EQ(texts.count(id, 3), own.count(id, 3)) << i;
        }
        ASSERT_EQ(texts.spokenPairs().size(), own.spokenPairs().size());
        for (std::size_t i = 0; i < own.spokenPairs().size(); ++i) {
            EXPECT_EQ(texts.spokenPairs()[i].shown, own.spokenPairs()[i].shown);
            EXPECT_EQ(texts.spokenPairs()[i].spoken, own.spokenPairs()[i].spoken);
        }
        const LessonSettings lesson{language, &texts};
        EXPECT_EQ(&lesson.texts(), &texts);
    }
}

TEST(LoadedTexts, RefuseATableThatIsNotWhole) {
    const auto good = tableFile("es");
    ASSERT_GT(good.size(), 64u);
    const auto changed = [&good](std::size_t at, std::byte value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"another format", changed(0, std::byte{'X'})},
        {"another build's count", changed(4, std::byte{0xFF})},
        {"cut within the references", {good.begin(), good.begin() + 40}},
        {"cut within the strings", {good.begin(), good.end() - 1}},
        {"an offset past the strings", changed(12 + 2, std::byte{0x7F})},
        {"a length past the strings", changed(16 + 3, std::byte{0x7F})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadedTexts::read(Language::es, c.bytes), nullptr) << c.what;
    }
}

} // namespace
} // namespace zq
