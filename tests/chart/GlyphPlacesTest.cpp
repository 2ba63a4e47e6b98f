#include "chart/GlyphFont.h"

#include "ChartScreen.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace zq::test {
namespace {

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

// The characters a translation may write in the glyph font, as the catalogue
// lists them, each with the code the catalogue gives it: its own where the
// list names one, else code page 437's.
std::map<std::string, unsigned char> glyphCodes() {
    std::ifstream file(std::string(ZQ_SOURCE_DIR) + "/texts/places.json");
    const nlohmann::json glyph = nlohmann::json::parse(file).at("glyph");
    const std::string characters = glyph.at("characters").get<std::string>();
    std::map<std::string, unsigned char> codes;
    for (std::size_t at = 0; at < characters.size();) {
        std::size_t length = 1;
        while (at + length < characters.size() &&
               (static_cast<unsigned char>(characters[at + length]) & 0xC0) == 0x80) {
            ++length;
        }
        const std::string character = characters.substr(at, length);
        const auto own = glyph.at("codes").find(character);
        codes[character] =
            own != glyph.at("codes").end()
                ? own->get<unsigned char>()
                : static_cast<unsigned char>(convert(character, "UTF-8", "CP437")[0]);
        at += length;
    }
    return codes;
}

TEST(GlyphPlaces, EveryListedCharacterHasItsGlyphAtItsCodePage850Code) {
    const std::map<std::string, unsigned char> codes = glyphCodes();
    ASSERT_GT(codes.size(), 100u);
    for (const auto& [character, code] : codes) {
        SCOPED_TRACE(character);
        EXPECT_EQ(convert(std::string(1, static_cast<char>(code)), "CP850", "UTF-8"), character);
        EXPECT_EQ(drawsSomething(programFont(), code), blankCodes.count(code) == 0);
    }
}

TEST(GlyphPlaces, EveryCodeThatDrawsIsListed) {
    std::set<unsigned char> listed;
    for (const auto& entry : glyphCodes()) {
        listed.insert(entry.second);
    }
    for (int code = 0; code < 256; ++code) {
        if (drawsSomething(programFont(), static_cast<unsigned char>(code))) {
            EXPECT_EQ(listed.count(static_cast<unsigned char>(code)), 1u)
                << "code " << code << " draws but texts/places.json does not list it";
        }
    }
}

} // namespace
} // namespace zq::test
