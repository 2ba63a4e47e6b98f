// The program's road in Spanish and in English, as the state JSON of a
// headless run gives each screen: its keys (the yes and no keys of the
// language among them) and its words as a screen reader says them, numbers
// written as the language writes them. One table of screens for each language.
#include "support/RunProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace zq {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One space leaves the title and four more turn the instruction pages, which ends at the source
// menu. The strings below are built from one another, so they must stay in this order: within a
// file, such constants are initialised from top to bottom. Each road ends in a blank, so that the
// next key can be added directly.
const std::string pastTitle = "space space space space space ";
// 3 picks the prepared examples and 12 is the number typed, which leads to the options screen.
// Example 12 has the frequencies 1 to 10 for the values 1 to 10, so its mean is 385 / 55 = 7 and
// its median 6.5 + 6.5 / 7 = 7.43.
const std::string example12 = pastTitle + "3 type:12 enter ";
// The typed table: 3, a half, seven zeros and 14.
const std::string typedTable =
    pastTitle +
    "1 type:3 enter type:.5 enter enter enter enter enter enter enter enter type:14 enter ";
// The Overview's road: the mean of example 12 refused at column 190 (6.75),
// accepted six steps to the right (7.00), then the result menu.
const std::string meanAccepted =
    example12 + "1 N idle:137 space space right right right right right right home space ";
// meanAccepted already ends on the picture of the accepted estimate, so a single space is enough
// to reach the menu.
const std::string resultMenu = meanAccepted + "space ";
// The median on the same chart, accepted at column 206, then the closing menu.
const std::string secondPass = resultMenu + "1 ";
// The sweep moves the arrow one column a poll. As idle:137 stops it at 190, idle:153 stops it at
// 206, where it reads (206 - 28) / 24 = 7.42, near enough to 7.43. The first space stops the arrow
// and the two after it pass through the explaining pictures to the accepted estimate.
const std::string secondAccepted = secondPass + "idle:153 space space space ";
// Both parameters have been found by now, so the space leads to the closing menu with its two
// options and not back to the result menu with four.
const std::string closingMenu = secondAccepted + "space ";

// The bars as the description reads them, value first and then frequency. All are whole numbers
// without a decimal sign, so the same text serves both languages.
const std::string bars12 = "X = 1: 1 X = 2: 2 X = 3: 3 X = 4: 4 X = 5: 5 X = 6: 6 X = 7: 7 "
                           "X = 8: 8 X = 9: 9 X = 10: 10";
// The key lists below are compared with the state's list as whole arrays, so the order of the
// names counts as well as the names. The title and the instruction pages take any key, though the
// pages' own words ask for the space bar.
const std::vector<std::string> anyKey = {"any"};
const std::vector<std::string> space = {"space"};
const std::vector<std::string> oneTwo = {"1", "2"};
const std::vector<std::string> oneToFour = {"1", "2", "3", "4"};
// A frequency may hold a decimal point, as in .5, so this list has "." and "-" besides the digits.
// The list for the example number below lacks both.
const std::vector<std::string> frequencyKeys = {"0", "1", "2", "3", "4", "5",         "6",
                                                "7", "8", "9", ".", "-", "backspace", "enter"};
const std::vector<std::string> exampleKeys = {"0", "1", "2", "3", "4",         "5",
                                              "6", "7", "8", "9", "backspace", "enter"};

// One row of a language's table. Each row starts again from the title, so it does not depend on
// the rows before it and can be moved or removed alone.
struct Screen {
    const char* name;
    std::string keys; // from the start of the program
    // These are the keys the screen offers, in the state's order. For a yes or no question they
    // are the letters of the run's language: S and N in Spanish, Y and N in English.
    std::vector<std::string> expectedKeys;
    // The whole description is compared, so a change to any word, blank or decimal sign on a
    // screen has to be made here too.
    std::string description;
    // The target's and the other parameter's names in the state, once chosen.
    const char* targetName = nullptr;
    // This is looked at only when targetName is set, so a row that gives one name must give both.
    // Rows that leave them null say nothing about the names.
    const char* otherName = nullptr;
};

// Plays the keys in a new run of the program, writes the state at the point they reach and then
// ends the run with f10. The keys may be empty, as for the title, or end in a blank; the script
// takes the extra blanks.
json stateAfter(const std::string& language, const std::string& keys) {
    // The process number keeps test programs that run at the same time apart. Within one process
    // all screens share the directory and the one file in it.
    const fs::path dir = fs::temp_directory_path() / ("zq-languages-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "state.json";
    // Without this, a run that wrote no state would leave the previous screen's file in place, and
    // that one would be compared instead.
    fs::remove(file);
    const auto run = test::runProgram({"--headless", "--seed", "3", "--language", language,
                                       "--keys", keys + " state:" + file.string() + " f10"});
    // An ASSERT cannot be used in a function that returns a value, because it leaves by a plain
    // return. The failure is noted here, and the caller stops when it finds no object.
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream in(file);
    // A missing file gives a null value instead of a parse exception, which expectRoad then
    // reports under the name of the screen.
    return in ? json::parse(in) : json();
}

// Both languages go through the same checks; what differs lies in the tables. A failed comparison
// lets the rest of the road go on, so one run shows all the screens with wrong words.
void expectRoad(const std::string& language, const std::vector<Screen>& screens) {
    for (const Screen& s : screens) {
        // Adds the language and the screen's name to each failure below, which would otherwise
        // show the same line number for all rows.
        SCOPED_TRACE(language + ": " + s.name);
        const json state = stateAfter(language, s.keys);
        // This ends the road at the first screen without a state, before the lookups below are
        // tried on a null value.
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["language"], language);
        // The list is turned into a JSON array first, so that the two sides compare as arrays of
        // strings, element by element.
        EXPECT_EQ(state["keys"], json(s.expectedKeys));
        EXPECT_EQ(state["description"].get<std::string>(), s.description);
        // Names are checked on a few screens after the choice of a parameter. On the result menu
        // the target is still the mean just found, and the median is the other one, although the
        // menu already offers to estimate it.
        if (s.targetName != nullptr) {
            EXPECT_EQ(state["targetName"], s.targetName);
            EXPECT_EQ(state["otherName"], s.otherName);
        }
    }
}

// Numbers follow the language: the typed .5 is said as 0,5 and the median as 7,43, while the whole
// mean stays 7 without decimals.
TEST(ScreenNotesInOtherLanguages, TheSpanishRoad) {
    // Used twice, for the first visit and for another case after the closing menu, so the second
    // visit must read exactly as the first.
    const std::string sourceMenu =
        "ZELTORAQUIMBAVEST La distribución de frecuencias con la que se quiere trabajar puede "
        "elegirse de diferentes maneras: 1. Con valores introducidos POR EL USUARIO. 2. Creada "
        "TOTALMENTE AL AZAR. 3. Elegida POR EL USUARIO ENTRE LAS DISTRIBUCIONES PREPARADAS POR "
        "EL PROGRAMA. 4. Elegida AL AZAR POR EL PROGRAMA ENTRE LAS DISTRIBUCIONES YA PREPARADAS. "
        "Opción que se elige (1,2,3,4)?";
    // The second question is added to this same screen: its rows expect this text, then the 1 that
    // was pressed, then the question. The typed table leads here as well, which shows that all ten
    // fields were taken, the seven empty ones and the highest value 14 included.
    const std::string options = "ZELTORAQUIMBAVEST OPCIONES 1. Aproximar la MEDIA. 2. Aproximar "
                                "la MEDIANA. Opción que se elige (1,2)?";
    // The row adds " 12", the digits typed so far. No enter has followed, so the list is still on
    // the screen.
    const std::string examples =
        "ZELTORAQUIMBAVEST NUMERACIÓN DE LOS EJEMPLOS Introduzca el número del ejemplo elegido "
        "(1-14)?";
    // Y is tried at the Spanish question and must change nothing: the description and the keys
    // stay those of the question. A small s is taken as yes and leads on to the sweep with the
    // mean shown.
    expectRoad(
        "es",
        {
            {"title", "", anyKey,
             "Programa de didáctica Estadística descriptiva Parámetros de centralización "
             "ZELTORAQUIMBAVEST Grupo de trabajo de estadística Centro de recursos para la "
             "enseñanza Diseño: equipo docente Programación: equipo TIC Revisión: maestros del "
             "aula Para continuar pulse cualquier tecla"},
            {"instruction page 1", "space", anyKey,
             "ZELTORAQUIMBAVEST El objetivo del programa es aumentar la intuición en la "
             "determinación gráfica de la MEDIA y la MEDIANA de una distribución de frecuencias. "
             "La distribución de frecuencias con la que se trabaja puede ser propuesta por el "
             "propio usuario, elegida por este de un conjunto de ejemplos preparados de los que "
             "dispone el programa, o bien creada totalmente al azar. PULSE LA BARRA ESPACIADORA"},
            {"instruction page 2", "space space", anyKey,
             "ZELTORAQUIMBAVEST La determinación de la MEDIA y de la MEDIANA se realiza por "
             "separado, aunque es posible visualizar la posición de uno de los parámetros "
             "mientras se intenta determinar la del otro. En un primer intento habrá que pulsar "
             "la barra espaciadora para detener la flecha móvil que aparece en pantalla cuando "
             "se crea que está en la posición correspondiente al valor del parámetro que se "
             "intenta localizar. PULSE LA BARRA ESPACIADORA"},
            {"instruction page 3", "space space space", anyKey,
             "ZELTORAQUIMBAVEST Una ilustración gráfica indicará si la aproximación realizada es "
             "correcta o no y, si no lo fuera, ayudará al usuario a decidir hacia qué lado - "
             "derecha o izquierda - debe mover la flecha para conseguir una aproximación mejor. "
             "Entonces podremos situar la flecha móvil en otra posición con las teclas de "
             "movimiento del cursor e intentar una nueva aproximación pulsando la tecla HOME. "
             "PULSE LA BARRA ESPACIADORA"},
            {"instruction page 4", "space space space space", anyKey,
             "ZELTORAQUIMBAVEST Dos teclas predefinidas permiten interrumpir el trabajo que se "
             "esté realizando F9 permite pasar a otro ejemplo. F10 termina la ejecución del "
             "programa. PULSE LA BARRA ESPACIADORA"},
            {"source menu", pastTitle, oneToFour, sourceMenu},
            {"frequency entry, a half typed", pastTitle + "1 type:3 enter type:.5", frequencyKeys,
             "ZELTORAQUIMBAVEST Indique las frecuencias absolutas - no superiores a 14 - de cada "
             "uno de los valores de la variable X : X 1 2 3 4 5 6 7 8 9 10 F 3 0,5"},
            {"options after the typed table", typedTable, oneTwo, options},
            {"example list", pastTitle + "3 type:12", exampleKeys, examples + " 12"},
            {"options, second question", example12 + "1", std::vector<std::string>{"S", "N"},
             options + " 1 ¿Desea visualizar el valor de la MEDIANA mientras aproxima el valor "
                       "de la MEDIA (S-N)?"},
            {"the English yes is no answer", example12 + "1 Y", std::vector<std::string>{"S", "N"},
             options + " 1 ¿Desea visualizar el valor de la MEDIANA mientras aproxima el valor "
                       "de la MEDIA (S-N)?"},
            {"median with the mean shown, sweep", example12 + "2 s", space,
             "ESTIMACIÓN DE LA MEDIANA " + bars12 +
                 " MEDIA=7 para parar pulse la barra "
                 "espaciadora",
             "MEDIANA", "MEDIA"},
            {"result menu", resultMenu, oneToFour,
             "OPCIONES 1. Aproximar la MEDIANA. 2. Ver el valor de la MEDIANA. 3. Hacer otro "
             "caso. 4. Terminar el programa. Opción elegida (1,2,3,4)? MEDIA=7",
             "MEDIA", "MEDIANA"},
            {"second pass, sweep", secondPass, space,
             "ESTIMACIÓN DE LA MEDIANA " + bars12 +
                 " MEDIA=7 para parar pulse la barra "
                 "espaciadora"},
            {"second pass, accepted", secondAccepted, space,
             "ESTIMACIÓN DE LA MEDIANA ¡Aproximación correcta! " + bars12 +
                 " MEDIA=7 MEDIANA=7,43 Pulse la barra espaciadora"},
            {"closing menu", closingMenu, oneTwo,
             "ZELTORAQUIMBAVEST OPCIONES 1. Hacer otro caso 2. Terminar la ejecución del "
             "programa Opción que se elige (1,2)?"},
            {"another case", closingMenu + "1", oneToFour, sourceMenu},
        });
}

// The same roads as in Spanish with only the yes key changed. N means no in both languages, so the
// roads that pass through it can be shared.
TEST(ScreenNotesInOtherLanguages, TheEnglishRoad) {
    // The keys of this menu are digits, the same in each language, so the shared roads choose the
    // same source here as in Spanish.
    const std::string sourceMenu =
        "ZELTORAQUIMBAVEST The frequency distribution to work with can be chosen in different "
        "ways: 1. With values typed in BY THE USER. 2. Made ENTIRELY AT RANDOM. 3. Chosen BY THE "
        "USER FROM AMONG THE DISTRIBUTIONS PREPARED BY THE PROGRAM. 4. Chosen AT RANDOM BY THE "
        "PROGRAM FROM THE DISTRIBUTIONS ALREADY PREPARED. Option chosen (1,2,3,4)?";
    // As in Spanish, the rows for the second question build on this text, so a change to the
    // options screen is made in one place.
    const std::string options = "ZELTORAQUIMBAVEST OPTIONS 1. Estimate the MEAN. 2. Estimate the "
                                "MEDIAN. Option chosen (1,2)?";
    const std::string examples = "ZELTORAQUIMBAVEST NUMBERING OF THE EXAMPLES Type the number of "
                                 "the example chosen (1-14)?";
    // Here S is the key that must change nothing, and a small y is taken as yes. Decimals have a
    // point: 0.5 for the typed .5, and 7.43 for the median 7.428571 rounded to two places.
    expectRoad(
        "en",
        {
            {"title", "", anyKey,
             "Teaching program Descriptive statistics Measures of central tendency "
             "ZELTORAQUIMBAVEST Statistics working group Teaching resource centre Design: "
             "teaching team Programming: ICT team Review: classroom teachers To continue, press "
             "any key"},
            {"instruction page 1", "space", anyKey,
             "ZELTORAQUIMBAVEST The aim of the program is to sharpen the pupil's intuition in "
             "locating the MEAN and the MEDIAN of a frequency distribution on a graph. The "
             "frequency distribution to work with can be proposed by the user, chosen by the "
             "user from a set of examples that the program has prepared, or else made entirely "
             "at random. PRESS THE SPACE BAR"},
            {"instruction page 2", "space space", anyKey,
             "ZELTORAQUIMBAVEST The MEAN and the MEDIAN are found one at a time, although the "
             "position of one of the two parameters can be shown while you try to find the "
             "other. On a first attempt, press the space bar to stop the moving arrow that "
             "appears on the screen when you think it stands at the position of the value of "
             "the parameter you are trying to locate. PRESS THE SPACE BAR"},
            {"instruction page 3", "space space space", anyKey,
             "ZELTORAQUIMBAVEST A graphic illustration will show whether the estimate made is "
             "correct or not and, if it is not, will help the user to decide which way - right "
             "or left - to move the arrow to get a better estimate. Then you can move the arrow "
             "to another position with the cursor movement keys and try a new estimate by "
             "pressing the HOME key. PRESS THE SPACE BAR"},
            {"instruction page 4", "space space space space", anyKey,
             "ZELTORAQUIMBAVEST Two predefined keys let you break off the work in progress F9 "
             "lets you go on to another example. F10 ends the program. PRESS THE SPACE BAR"},
            {"source menu", pastTitle, oneToFour, sourceMenu},
            {"frequency entry, a half typed", pastTitle + "1 type:3 enter type:.5", frequencyKeys,
             "ZELTORAQUIMBAVEST Enter the absolute frequencies - not above 14 - of each of the "
             "values of the variable X : X 1 2 3 4 5 6 7 8 9 10 F 3 0.5"},
            {"options after the typed table", typedTable, oneTwo, options},
            {"example list", pastTitle + "3 type:12", exampleKeys, examples + " 12"},
            {"options, second question", example12 + "1", std::vector<std::string>{"Y", "N"},
             options + " 1 Do you want to see the value of the MEDIAN while you estimate the "
                       "MEAN (Y-N)?"},
            {"the Catalan and Spanish yes is no answer", example12 + "1 S",
             std::vector<std::string>{"Y", "N"},
             options + " 1 Do you want to see the value of the MEDIAN while you estimate the "
                       "MEAN (Y-N)?"},
            {"median with the mean shown, sweep", example12 + "2 y", space,
             "ESTIMATING THE MEDIAN " + bars12 + " MEAN=7 press the space bar to stop", "MEDIAN",
             "MEAN"},
            {"result menu", resultMenu, oneToFour,
             "OPTIONS 1. Estimate the MEDIAN. 2. See the value of the MEDIAN. 3. Do another "
             "case. 4. End the program. Option chosen (1,2,3,4)? MEAN=7",
             "MEAN", "MEDIAN"},
            {"second pass, sweep", secondPass, space,
             "ESTIMATING THE MEDIAN " + bars12 + " MEAN=7 press the space bar to stop"},
            {"second pass, accepted", secondAccepted, space,
             "ESTIMATING THE MEDIAN Correct estimate! " + bars12 +
                 " MEAN=7 MEDIAN=7.43 Press the space bar"},
            {"closing menu", closingMenu, oneTwo,
             "ZELTORAQUIMBAVEST OPTIONS 1. Do another case 2. End the program Option chosen "
             "(1,2)?"},
            {"another case", closingMenu + "1", oneToFour, sourceMenu},
        });
}

} // namespace
} // namespace zq
