// The keys and the words of every screen of the program, as the state JSON of
// a headless run gives them, and the description lines of --describe: the
// screen said as it is meant, while the screen keeps its letters.
#include "support/LogEvents.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace zq {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string pastTitle = "space space space space space ";
const std::string example12 = pastTitle + "3 type:12 enter ";
const std::string example12Mean = example12 + "1 N ";
const std::string example12Median = example12 + "2 S ";
// Mean 7 at column 196; the arrow stopped at column 190 reads 6.75.
const std::string meanRefused = example12Mean + "idle:137 space ";
const std::string meanAccepted = meanRefused + "space right right right right right right home ";
const std::string resultMenu = meanAccepted + "space space ";
const std::string secondPass = resultMenu + "1 ";

const std::string bars12 = "X = 1: 1 X = 2: 2 X = 3: 3 X = 4: 4 X = 5: 5 X = 6: 6 X = 7: 7 "
                           "X = 8: 8 X = 9: 9 X = 10: 10";
const std::string title =
    "Programa de didàctica Estadística descriptiva Paràmetres de centralització "
    "ZELTORAQUIMBAVEST Grup de treball d'estadística Centre de recursos per a l'ensenyament "
    "Disseny: equip docent Programació: equip TIC Revisió: mestres de l'aula Per a continuar "
    "premeu qualsevol tecla";
const std::string sourceMenu =
    "ZELTORAQUIMBAVEST La distribució de freqüències amb què es vol treballar pot ser triada "
    "de diferents maneres: 1. Amb valors entrats PER L'USUARI. 2. Creada TOTALMENT A L'ATZAR. "
    "3. Escollida PER L'USUARI D'ENTRE LES DISTRIBUCIONS PREPARADES PEL PROGRAMA. 4. Escollida "
    "A L'ATZAR PEL PROGRAMA D'ENTRE LES DISTRIBUCIONS JA PREPARADES. Opció que es tria "
    "(1,2,3,4)?";
const std::string frequencyEntry =
    "ZELTORAQUIMBAVEST Indiqueu les freqüències absolutes - no superiors a 14 - de cadascun "
    "dels valors de la variable X : X 1 2 3 4 5 6 7 8 9 10 F";
const std::string options = "ZELTORAQUIMBAVEST OPCIONS 1. Aproximar la MITJANA. 2. Aproximar "
                            "la MEDIANA. Opció que es tria (1,2)?";
const std::string hintLine = " F9,F10 = Acabar esquerra dreta HOME = comprovació";
const std::vector<std::string> anyKey = {"any"};
const std::vector<std::string> space = {"space"};
const std::vector<std::string> oneToFour = {"1", "2", "3", "4"};
const std::vector<std::string> adjust = {"left", "right", "home"};

fs::path scratch() {
    const fs::path dir = fs::temp_directory_path() / ("zq-notes-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

json stateAfter(const std::string& keys) {
    const fs::path file = scratch() / "state.json";
    fs::remove(file);
    const auto run = test::runProgram(
        {"--headless", "--seed", "3", "--keys", keys + " state:" + file.string() + " f10"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream in(file);
    return in ? json::parse(in) : json();
}

// The state's text rows as one line, blanks kept: what the screen itself shows.
std::string shownRows(const json& state) {
    std::string shown;
    for (const auto& row : state["text"]) {
        shown += row.get<std::string>() + "\n";
    }
    return shown;
}

// Every screen of the program with its keys and the words a screen reader
// says: a title spaced for display said as its word, decimals with a comma,
// the screens' old spellings said right, the examples' figures left to the
// page's table. A text screen still shows its own letters.
TEST(ScreenNotesRoad, EveryScreenNamesItsKeysAndSaysWhatItShows) {
    struct Screen {
        const char* name;
        std::string keys; // from the start of the program
        std::vector<std::string> expectedKeys;
        std::string description;
        // Texts a text screen shows that its description says otherwise.
        std::vector<std::string> shown = {};
    };
    const std::vector<std::string> frequencyKeys = {"0", "1", "2", "3", "4", "5",         "6",
                                                    "7", "8", "9", ".", "-", "backspace", "enter"};
    const std::vector<std::string> exampleKeys = {"0", "1", "2", "3", "4",         "5",
                                                  "6", "7", "8", "9", "backspace", "enter"};
    const std::vector<Screen> screens = {
        {"title", "", anyKey, title, {"Z E L T O R A Q U I M B A V E S T"}},
        {"instruction page 1",
         "space",
         anyKey,
         "ZELTORAQUIMBAVEST L'objectiu del programa és incrementar la intuició en la determinació "
         "gràfica de la MITJANA i la MEDIANA d'una distribució de freqüències. La distribució de "
         "freqüències amb què s'opera pot ser proposada pel propi usuari, escollida per aquest "
         "d'un conjunt d'exemples preparats de què disposa el programa, o bé creada totalment a "
         "l'atzar. PREMEU L'ESPAIADOR",
         {"freqÜències.", "frequències"}},
        {"instruction page 2",
         "space space",
         anyKey,
         "ZELTORAQUIMBAVEST La determinació de la MITJANA i de la MEDIANA es realitza "
         "separadament tot i que és possible visualitzar la posició d'un dels paràmetres mentre "
         "s'intenta determinar la de l'altre. En un primer intent caldrà polsar l'espaiador per "
         "aturar la fletxa mòbil que apareix a la pantalla, quan hom cregui que està situada en "
         "la posició corresponent al valor del paràmetre que s'intenta localitzar. PREMEU "
         "L'ESPAIADOR",
         {"hom cre-"}},
        {"instruction page 3",
         "space space space",
         anyKey,
         "ZELTORAQUIMBAVEST Una il·lustració gràfica indicarà si l'aproximació realitzada és o "
         "no correcta i, si no ho fos, ajudarà l'usuari a decidir cap a quin costat - dreta o "
         "esquerra - ha de moure la fletxa per tal d'aconseguir una millor aproximació. Llavors "
         "amb les tecles de moviment de cursor podrem situar la fletxa mòbil en una altra "
         "posició i intentar una nova aproximació tot polsant la tecla HOME. PREMEU L'ESPAIADOR",
         {"il.lustració"}},
        {"instruction page 4", "space space space space", anyKey,
         "ZELTORAQUIMBAVEST Dues tecles predefinides permeten tallar el treball que hom estigui "
         "realitzant F9 permet passar a un altre exemple. F10 acaba l'execució del programa. "
         "PREMEU L'ESPAIADOR"},
        {"source menu", pastTitle, oneToFour, sourceMenu},
        {"source menu after F9 on the chart", example12Mean + "idle:9 f9", oneToFour, sourceMenu},
        {"frequency entry, two fields typed", pastTitle + "1 type:3 enter type:14", frequencyKeys,
         frequencyEntry + " 3 14"},
        {"frequency entry, a half typed",
         pastTitle + "1 type:.5",
         frequencyKeys,
         frequencyEntry + " 0,5",
         {" .5 "}},
        {"example list, its figures in the page's table",
         pastTitle + "3",
         exampleKeys,
         "ZELTORAQUIMBAVEST NUMERACIÓ DELS EXEMPLES Entreu el nombre de l'exemple triat (1-14)?",
         {"NUMERACIO", "_F", "14"}},
        {"example list, a number typed", pastTitle + "3 type:12", exampleKeys,
         "ZELTORAQUIMBAVEST NUMERACIÓ DELS EXEMPLES Entreu el nombre de l'exemple triat (1-14)? "
         "12"},
        {"options, first question", example12, {"1", "2"}, options, {"O P C I O N S"}},
        {"options, second question",
         example12 + "1",
         {"S", "N"},
         options + " 1 Voleu visualitzar el valor de la MEDIANA mentre aproximeu el valor de la "
                   "MITJANA (S-N)?"},
        {"sweep", example12Mean, space,
         "ESTIMACIÓ DE LA MITJANA " + bars12 + " per parar premeu l'espaiador"},
        {"sweep, the arrow under way", example12Mean + "idle:80", space,
         "ESTIMACIÓ DE LA MITJANA " + bars12 + " per parar premeu l'espaiador"},
        {"balance leaning right", meanRefused, space,
         "ESTIMACIÓ DE LA MITJANA La balança s'inclina cap a la dreta " + bars12 +
             " Estimació: 6,75 Premeu l'espaiador"},
        {"balance leaning left", example12Mean + "idle:180 space", space,
         "ESTIMACIÓ DE LA MITJANA La balança s'inclina cap a l'esquerra " + bars12 +
             " Estimació: 8,54 Premeu l'espaiador"},
        {"hint line", meanRefused + "space", adjust,
         "ESTIMACIÓ DE LA MITJANA " + bars12 + " Estimació: 6,75" + hintLine},
        {"hint line, arrow moved", meanRefused + "space right right right right right right",
         adjust, "ESTIMACIÓ DE LA MITJANA " + bars12 + " Estimació: 7,00" + hintLine},
        {"balance level", meanAccepted, space,
         "ESTIMACIÓ DE LA MITJANA La balança està equilibrada " + bars12 +
             " Estimació: 7,00 Premeu l'espaiador"},
        {"accepted", meanAccepted + "space", space,
         "ESTIMACIÓ DE LA MITJANA Aproximació correcta! " + bars12 +
             " MITJANA=7 Premeu l'espaiador"},
        {"result menu", resultMenu, oneToFour,
         "OPCIONS 1. Aproximar la MEDIANA. 2. Veure el valor de la MEDIANA. 3. Fer un altre cas. "
         "4. Acabar l'execució del programa. Opció escollida (1,2,3,4)? MITJANA=7"},
        {"the other value shown", resultMenu + "2", space,
         "ESTIMACIÓ DE LA MITJANA Aproximació correcta! " + bars12 +
             " MITJANA=7 MEDIANA=7,43 Premeu l'espaiador"},
        {"closing menu",
         resultMenu + "2 space",
         {"1", "2"},
         "ZELTORAQUIMBAVEST OPCIONS 1. Fer un altre cas 2. Acabar l'execució del programa Opció "
         "que es tria (1,2)?",
         {"O P C I O N S"}},
        {"second pass, sweep", secondPass, space,
         "ESTIMACIÓ DE LA MEDIANA " + bars12 + " MITJANA=7 per parar premeu l'espaiador"},
        {"second pass, hatching", secondPass + "idle:153 space", space,
         "ESTIMACIÓ DE LA MEDIANA Les àrees a l'esquerra i a la dreta de la fletxa estan "
         "ratllades " +
             bars12 + " Estimació: 7,42 MITJANA=7 Premeu l'espaiador"},
        {"second pass, vessels level", secondPass + "idle:153 space space", space,
         "Els dos recipients tenen el mateix nivell Estimació: 7,42 MITJANA=7 Premeu "
         "l'espaiador"},
        {"second pass, accepted", secondPass + "idle:153 space space space", space,
         "ESTIMACIÓ DE LA MEDIANA Aproximació correcta! " + bars12 +
             " MITJANA=7 MEDIANA=7,43 Premeu l'espaiador"},
        {"median with the mean shown, sweep", example12Median, space,
         "ESTIMACIÓ DE LA MEDIANA " + bars12 + " MITJANA=7 per parar premeu l'espaiador"},
        {"vessels, the right one higher", example12Median + "idle:100 space space", space,
         "El recipient de la dreta és més alt Estimació: 5,21 MITJANA=7 Premeu l'espaiador"},
        {"vessels, the left one higher", example12Median + "idle:180 space space", space,
         "El recipient de l'esquerra és més alt Estimació: 8,54 MITJANA=7 Premeu l'espaiador"},
        {"hint line after the vessels", example12Median + "idle:180 space space space", adjust,
         "ESTIMACIÓ DE LA MEDIANA " + bars12 + " Estimació: 8,54 MITJANA=7" + hintLine},
        {"typed frequencies as the program writes numbers, said with a comma",
         pastTitle + "1 type:.5 enter enter enter enter enter enter enter enter enter "
                     "type:14 enter 1 N",
         space,
         "ESTIMACIÓ DE LA MITJANA X = 1: 0,5 X = 2: 0 X = 3: 0 X = 4: 0 X = 5: 0 X = 6: 0 "
         "X = 7: 0 X = 8: 0 X = 9: 0 X = 10: 14 per parar premeu l'espaiador"},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        const json state = stateAfter(s.keys);
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["keys"], json(s.expectedKeys));
        EXPECT_EQ(state["description"].get<std::string>(), s.description);
        for (const std::string& shown : s.shown) {
            EXPECT_EQ(state["mode"], "text");
            EXPECT_NE(shownRows(state).find(shown), std::string::npos)
                << "the screen shows \"" << shown << "\" as it always did";
        }
    }
}

TEST(ScreenNotesRoad, DescribeWritesEachNewDescriptionAsALine) {
    const std::string keys = meanRefused + "space right home space f10";
    const auto described =
        test::runProgram({"--headless", "--seed", "3", "--describe", "--keys", keys});
    ASSERT_EQ(described.status, 0) << described.err;
    EXPECT_EQ(described.err, "");
    const std::vector<std::string> said = test::textLines(described.out);
    ASSERT_GE(said.size(), 12u) << described.out;
    EXPECT_EQ(said.front(), title);
    EXPECT_EQ(said[5], sourceMenu);
    // The last screens in order: each once, and the sweep without its moving readout.
    const std::vector<std::string> last(said.end() - 6, said.end());
    const std::vector<std::string> expected = {
        "ESTIMACIÓ DE LA MITJANA " + bars12 + " per parar premeu l'espaiador",
        "ESTIMACIÓ DE LA MITJANA La balança s'inclina cap a la dreta " + bars12 +
            " Estimació: 6,75 Premeu l'espaiador",
        "ESTIMACIÓ DE LA MITJANA " + bars12 + " Estimació: 6,75" + hintLine,
        "ESTIMACIÓ DE LA MITJANA " + bars12 + " Estimació: 6,79" + hintLine,
        "ESTIMACIÓ DE LA MITJANA La balança s'inclina cap a la dreta " + bars12 +
            " Estimació: 6,79 Premeu l'espaiador",
        "ESTIMACIÓ DE LA MITJANA " + bars12 + " Estimació: 6,79" + hintLine,
    };
    EXPECT_EQ(last, expected);
    for (std::size_t i = 1; i < said.size(); ++i) {
        EXPECT_NE(said[i], said[i - 1]) << "line " << i << " says the same again";
    }

    const auto quiet = test::runProgram({"--headless", "--seed", "3", "--keys", keys});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "") << "without --describe nothing goes to standard output";
}

} // namespace
} // namespace zq
