#include "platform/TextFont.h"

#include "platform/Cp437.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zq {
namespace {

bool isBlank(const TextGlyph& glyph) {
    return std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t row) { return row == 0; });
}

// The texts the program writes on its text screens, as they are shown.
constexpr std::string_view programTexts[] = {
    "NUMERACIO DELS EXEMPLES",
    "Entreu el nombre de l'exemple triat (1-14)? ",
    "_X",
    "_F",
    "--",
    "ZELTORAQUIMBAVEST",
    "    Z E L T O R A Q U I M B A V E S T  ",
    "Per  a continuar",
    "premeu qualsevol",
    "     tecla",
    " PREMEU L'ESPAIADOR ",
    "L'objectiu del programa és  incrementar la  intuició en la",
    "determinació gràfica  de la  MITJANA  i la  MEDIANA  d'una",
    "distribució de freqÜències.",
    "La distribució  de frequències  amb  què  s'opera  pot ser",
    "proposada pel  propi  usuari,  escollida  per  aquest d'un",
    "conjunt d'exemples  preparats de què  disposa el programa,",
    "o bé creada totalment a l'atzar.",
    "La  determinació  de  la   MITJANA  i  de  la  MEDIANA  es",
    "realitza  separadament  tot i que és possible  visualitzar",
    "la  posició   d'un   dels   paràmetres  mentre   s'intenta",
    "determinar la de l'altre.",
    "En un primer intent  caldrà  polsar l'espaiador per aturar",
    "la fletxa  mòbil que  apareix a la pantalla, quan hom cre-",
    "gui  que està situada en la posició  corresponent al valor",
    "del paràmetre que s'intenta localitzar.",
    "Una  il.lustració   gràfica   indicarà  si   l'aproximació",
    "realitzada  és  o  no  correcta i,  si no ho fos,  ajudarà",
    "l'usuari a decidir cap a quin costat  - dreta o esquerra -",
    "ha  de  moure la  fletxa per tal  d'aconseguir  una millor",
    "aproximació.",
    "Llavors amb les tecles de moviment de cursor podrem situar",
    "la fletxa mòbil  en una altra posició  i intentar una nova",
    "aproximació tot polsant la tecla  HOME. ",
    "Dues tecles predefinides permeten tallar el treball que",
    "hom estigui realitzant",
    "F9  permet passar a un altre exemple.",
    "F10 acaba l'execució del programa.",
    "O P C I O N S",
    "1. Aproximar la MITJANA.",
    "2. Aproximar la MEDIANA.",
    "Opció que es tria (1,2)? ",
    "Voleu  visualitzar  el  valor  de la  ",
    "mentre aproximeu el valor de la ",
    " (S-N)? ",
    "Opció que es tria (1,2,3,4)? ",
    "La distribució de freqüències ",
    "amb què es vol treballar pot ser triada",
    "de diferents maneres:",
    "1. Amb valors entrats PER L'USUARI.",
    "2. Creada TOTALMENT A L'ATZAR.",
    "3. Escollida  PER  L'USUARI  D'ENTRE LES",
    "   DISTRIBUCIONS PREPARADES PEL PROGRAMA.",
    "4. Escollida   A   L'ATZAR  PEL   PROGRAMA",
    "   D'ENTRE LES DISTRIBUCIONS JA PREPARADES.",
    "Indiqueu les ",
    "freqüències absolutes ",
    "- no  superiors a 14 -",
    "de  cadascun  dels  valors  de  la  variable  X :",
    "Aproximació correcta!",
    "2. Veure el valor de la ",
    "3. Fer un altre cas.",
    "4. Acabar l'execucio del programa.",
    "Opcio escollida (1,2,3,4)?  ",
    "1. Fer un altre cas",
    "2. Acabar l'execució del programa",
    "┌─┐│┘└",
};

TEST(TextFont, EveryCharacterOfTheProgramsTextsHasAGlyph) {
    for (const auto text : programTexts) {
        SCOPED_TRACE(std::string(text));
        const auto cp437 = utf8ToCp437(text);
        ASSERT_TRUE(cp437.has_value());
        for (const char c : *cp437) {
            const auto code = static_cast<std::uint8_t>(c);
            EXPECT_TRUE(textFontHasGlyph(code)) << static_cast<int>(code);
            EXPECT_EQ(isBlank(textGlyph(code)), code == 32) << static_cast<int>(code);
        }
    }
}

TEST(TextFont, PrintableAsciiHasDistinctVisibleGlyphs) {
    for (unsigned code = 32; code < 127; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        EXPECT_TRUE(textFontHasGlyph(c)) << code;
        EXPECT_EQ(isBlank(textGlyph(c)), code == 32) << code;
        for (unsigned other = 32; other < code; ++other) {
            EXPECT_NE(textGlyph(c), textGlyph(static_cast<std::uint8_t>(other)))
                << code << " and " << other;
        }
    }
}

// An accented letter must show its accent, not fall back on the plain letter.
TEST(TextFont, AccentedLettersDifferFromTheirPlainLetters) {
    struct Accented {
        std::uint8_t code;
        char plain;
    };
    constexpr Accented letters[] = {
        {129, 'u'}, {130, 'e'}, {133, 'a'}, {135, 'c'}, {138, 'e'}, {139, 'i'}, {142, 'A'},
        {149, 'o'}, {153, 'O'}, {154, 'U'}, {161, 'i'}, {162, 'o'}, {163, 'u'},
    };
    for (const auto& letter : letters) {
        SCOPED_TRACE(static_cast<int>(letter.code));
        EXPECT_TRUE(textFontHasGlyph(letter.code));
        EXPECT_FALSE(isBlank(textGlyph(letter.code)));
        EXPECT_NE(textGlyph(letter.code), textGlyph(static_cast<std::uint8_t>(letter.plain)));
    }
    EXPECT_NE(textGlyph(130), textGlyph(138)); // é and è lean different ways
}

TEST(TextFont, BlanksAreEmptyAndPresent) {
    for (const std::uint8_t code : std::array<std::uint8_t, 2>{0, 32}) {
        EXPECT_TRUE(textFontHasGlyph(code)) << static_cast<int>(code);
        EXPECT_TRUE(isBlank(textGlyph(code))) << static_cast<int>(code);
    }
}

TEST(TextFont, FullBlockFillsTheCell) {
    const TextGlyph full{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(textGlyph(219), full);
}

TEST(TextFont, FrameLinesAreSingleStraightLines) {
    const TextGlyph& horizontal = textGlyph(196);
    EXPECT_EQ(std::count(horizontal.begin(), horizontal.end(), 0xFF), 1);
    EXPECT_EQ(std::count(horizontal.begin(), horizontal.end(), 0x00), 7);

    const TextGlyph& vertical = textGlyph(179);
    EXPECT_NE(vertical[0], 0);
    EXPECT_TRUE(std::all_of(vertical.begin(), vertical.end(),
                            [&](std::uint8_t row) { return row == vertical[0]; }));

    // The corners meet the edges: ┌ and ┐ carry the horizontal line on the same
    // row as ─ and the vertical stroke in the same columns as │.
    const auto lineRow = static_cast<std::size_t>(
        std::find(horizontal.begin(), horizontal.end(), 0xFF) - horizontal.begin());
    for (const std::uint8_t corner : std::array<std::uint8_t, 4>{191, 192, 217, 218}) {
        SCOPED_TRACE(static_cast<int>(corner));
        const TextGlyph& glyph = textGlyph(corner);
        EXPECT_NE(glyph[lineRow], 0);
        EXPECT_EQ(glyph[lineRow] | vertical[0], glyph[lineRow]);
    }
}

TEST(TextFont, MissingGlyphsAreEmpty) {
    for (unsigned code = 0; code < 256; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        if (!textFontHasGlyph(c)) {
            EXPECT_TRUE(isBlank(textGlyph(c))) << code;
        }
    }
}

} // namespace
} // namespace zq
