#include "chart/GlyphFont.h"

#include "ChartScreen.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

namespace zq::test {
namespace {

// The characters a translation may write in the glyph font, as the catalogue
// lists them.
std::string glyphCharacters() {
    std::ifstream file(std::string(ZQ_SOURCE_DIR) + "/texts/places.json");
    const nlohmann::json places = nlohmann::json::parse(file);
    return places.at("glyph").get<std::string>();
}

// One text from one encoding to another, by the C library's converter.
std::string convert(const std::string& text, const char* from, const char* to) {
    const iconv_t converter = iconv_open(to, from);
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << from << " to " << to;
    std::string in = text;
    std::string out(4 * text.size() + 4, '\0');
    char* inAt = in.data();
    char* outAt = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
    iconv_close(converter);
    EXPECT_NE(done, static_cast<std::size_t>(-1)) << text;
    out.resize(out.size() - outLeft);
    return out;
}

bool drawsSomething(const GlyphFont& font, unsigned char code) {
    const auto& rows = font.glyphs[code];
    return std::any_of(rows.begin(), rows.end(), [](std::uint8_t row) { return row != 0; });
}

// The font has no exclamation marks; a blank takes its cell as well.
const std::set<unsigned char> blankCodes = {' ', '!', 0xAD};

TEST(GlyphPlaces, EveryListedCharacterHasItsGlyphAtItsCodePage850Code) {
    const std::string listed = convert(glyphCharacters(), "UTF-8", "CP850");
    ASSERT_FALSE(listed.empty());
    for (const char c : listed) {
        const auto code = static_cast<unsigned char>(c);
        SCOPED_TRACE(::testing::Message() << "code " << static_cast<int>(code) << " "
                                          << convert(std::string(1, c), "CP850", "UTF-8"));
        EXPECT_EQ(drawsSomething(programFont(), code), blankCodes.count(code) == 0);
    }
}

TEST(GlyphPlaces, EveryCodeThatDrawsIsListed) {
    const std::string listed = convert(glyphCharacters(), "UTF-8", "CP850");
    for (int code = 0; code < 256; ++code) {
        if (drawsSomething(programFont(), static_cast<unsigned char>(code))) {
            EXPECT_NE(listed.find(static_cast<char>(code)), std::string::npos)
                << "code " << code << " draws but is not in texts/places.json";
        }
    }
}

} // namespace
} // namespace zq::test
