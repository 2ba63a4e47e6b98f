/*
 * Checks readExampleSet, which turns the text of a file into a variant: an ExampleSet when the
 * text is good, an ExampleSetRefusal with a line number and a reason when it is not. Two tables
 * drive the tests, one of texts with the set each must give, one of texts with the line and a part
 * of the reason each must be refused with. A third test builds a set of the largest size and then
 * adds one distribution too many. Each test checks which alternative the variant holds before it
 * takes the value out.
 */
#include "model/ExampleSet.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <variant>

namespace zq {
namespace {

using Row = std::array<float, 10>;
// Ten different values in rising order, so that a column read twice, skipped or swapped with
// another shows up in the comparison.
constexpr Row oneToTen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Builds the expected form of one distribution. A Row given fewer than ten values is filled up
// with zeros, so named("Àngels", {14}) means 14 followed by nine zeros.
NamedExample named(std::string name, Row row) {
    return {std::move(name), FrequencyTable{row}};
}

// Takes the set by value and returns the changed copy, so a table entry can be written as one
// expression: the title and examples in braces, then the choices its settings should lead to.
ExampleSet withChoices(ExampleSet set, LessonChoices choices) {
    set.choices = choices;
    return set;
}

// Names only the field that is switched off; the others keep the defaults of LessonChoices. A file
// that says "@targets mean" must end up here, with its sources as they are in a file without
// settings.
constexpr LessonChoices meanOnly{.median = false};
// Expected both for "@sources: examples" and for "@sources: list, drawn": the one word stands for
// the two, and what remains off is typed and random.
constexpr LessonChoices theSetAlone{.typed = false, .random = false};

// One text and the set it must give. An expected set written without withChoices has the default
// choices. The case that names both targets and all of typed, random, list and drawn expects these
// same defaults, so naming everything must equal naming nothing.
struct GoodCase {
    const char* what;
    // The bytes as they would stand in the file, with the line ends written out. The byte order
    // mark stands in a literal of its own because a hex escape takes in every hex digit that
    // follows it, and the C of "Classe" is one.
    std::string text;
    ExampleSet expected;
};

// The files a teacher writes in an editor or saves from a spreadsheet.
const GoodCase goodCases[] = {
    {"an editor's file, semicolons, comments and blank lines",
     "# Les distribucions de 2n B\n"
     "Famílies de 2n B\n"
     "\n"
     "# germans de cada alumne\n"
     "Germans;0;8;9;4;2;1;0;0;0;0\n"
     "Llibres llegits; 1 ; 2 ;3;4;5;6;7;8;9;10\n",
     {"Famílies de 2n B",
      {named("Germans", {0, 8, 9, 4, 2, 1}), named("Llibres llegits", oneToTen)}}},
    {"a spreadsheet's semicolon export: byte order mark, CR LF, empty columns and rows",
     "\xEF\xBB\xBF"
     "Classe de 5è;;;;;;;;;;\r\n"
     ";;;;;;;;;;\r\n"
     "Notes;0;0;1;2;5;7;6;3;1,5;0,5;;\r\n"
     "Àngels;14;0;0;0;0;0;0;0;0;0\r\n",
     {"Classe de 5è",
      {named("Notes", {0, 0, 1, 2, 5, 7, 6, 3, 1.5f, 0.5f}), named("Àngels", {14})}}},
    {"a comma export quotes a name with a comma and doubles its quotes",
     "\"Sortida de dimarts, 4t\",,,,,,,,,,\n"
     "\"Pes, en kg\",1,2,3,4,5,6,7,8,9,10\n"
     "\"El \"\"gran\"\" grup\" ,1,2,3,4,5,6,7,8,9,10\n"
     "Mitges,1.5,2.25,.5,0,0,0,0,0,0,0\n",
     {"Sortida de dimarts, 4t",
      {named("Pes, en kg", oneToTen), named("El \"gran\" grup", oneToTen),
       named("Mitges", {1.5f, 2.25f, 0.5f})}}},
    {"a tab export, where semicolons and commas belong to the fields",
     "Títol; amb punt i coma\t\t\n"
     "Alçada; cm\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t\n"
     "Decimals\t0,5\t0.5\t0\t0\t0\t0\t0\t0\t0\t0\n",
     {"Títol; amb punt i coma", {named("Alçada; cm", oneToTen), named("Decimals", {0.5f, 0.5f})}}},
    {"an old Mac's CR line ends, a quoted number and the last line without its end",
     "Conjunt\r# nota\rA;1;2;3;4;5;6;7;8;9;\"10\"\rB;0;0;0;0;0;0;0;0;0;1",
     {"Conjunt", {named("A", oneToTen), named("B", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1})}}},
    {"a name of 24 cells, with letters that show plain, and a title of 60",
     std::string(60, 'T') + "\nÒscar, Íngrid i Úrsula È;1;1;1;1;1;1;1;1;1;1\n",
     {std::string(60, 'T'), {named("Òscar, Íngrid i Úrsula È", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1})}}},
    {"a frequency of -0 is 0 and a total of exactly 1 is enough",
     "T\nA;-0;0;0;0;0;0;0;0;0,25;0,75\n",
     {"T", {named("A", {0, 0, 0, 0, 0, 0, 0, 0, 0.25f, 0.75f})}}},
    {"an editor's setting: the set's examples alone",
     "Exemples\n@sources: examples\nA;1;2;3;4;5;6;7;8;9;10\n",
     withChoices({"Exemples", {named("A", oneToTen)}}, theSetAlone)},
    {"a spreadsheet's settings in cells of their own, in capitals, in a comma file",
     "T,,,,,,,,,,\n@TARGETS:,Mean,,,,,,,,,\n@Sources,list,drawn,,,,,,,,\nA,1,2,3,4,5,6,7,8,9,10\n",
     withChoices({"T", {named("A", oneToTen)}},
                 {.median = false, .typed = false, .random = false})},
    {"both targets named, and sources listed in one field of a semicolon file",
     "T\n@targets: mean, median\n@sources: typed random list drawn\nA;1;2;3;4;5;6;7;8;9;10\n",
     {"T", {named("A", oneToTen)}}},
    {"a spreadsheet's cell that holds a comma, quoted in a comma file",
     "T,,,,,,,,,,\n\"@sources: list, drawn\",,,,,,,,,,\nA,1,2,3,4,5,6,7,8,9,10\n",
     withChoices({"T", {named("A", oneToTen)}}, theSetAlone)},
    {"a setting after a comment, in a tab file",
     "T\n# la mitjana\n@targets\tmean\nA\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\n",
     withChoices({"T", {named("A", oneToTen)}}, meanOnly)},
    {"the median alone, typed by the pupils",
     "T\n@targets:median\n@sources:typed\nA;1;2;3;4;5;6;7;8;9;10\n",
     withChoices({"T", {named("A", oneToTen)}},
                 {.mean = false, .random = false, .listed = false, .drawnExample = false})},
};

// The decimal sign depends on the separator: with semicolons or tabs "1,5" is one number, 1.5,
// while a comma file has to write 1.5. Empty fields after the tenth number are dropped, as in
// "1,5;0,5;;", and so are rows made of separators alone. The fractions used, such as 0.25, 0.5 and
// 2.25, are exact in binary, so the sets can be compared for equality without a tolerance.
TEST(ExampleSet, ReadsTheFilesATeacherSaves) {
    for (const GoodCase& c : goodCases) {
        // Puts the case's description into any failure message below; without it a failure would
        // not tell which entry of the table it came from.
        SCOPED_TRACE(c.what);
        const auto read = readExampleSet(c.text);
        // The streamed part is evaluated only when the assertion fails, and then the variant holds
        // a refusal. Evaluated on success, std::get would throw. A failure here also leaves the
        // whole test, so the cases after it are not run.
        ASSERT_TRUE(std::holds_alternative<ExampleSet>(read))
            << std::get<ExampleSetRefusal>(read).line << ": "
            << std::get<ExampleSetRefusal>(read).what;
        EXPECT_EQ(std::get<ExampleSet>(read), c.expected);
    }
}

// Tests the limit from both sides with the same text: 99 distributions are read, and the same text
// with one more is refused.
TEST(ExampleSet, TakesNinetyNineDistributions) {
    std::string text = "Moltes\n";
    // The loop runs to the constant, but the checks below use the literal 99, so changing
    // mostSetExamples makes this test fail until the expected numbers are changed with it.
    for (int k = 1; k <= mostSetExamples; ++k) {
        text += "Grup " + std::to_string(k) + ";1;2;3;4;5;6;7;8;9;10\n";
    }
    const auto read = readExampleSet(text);
    ASSERT_TRUE(std::holds_alternative<ExampleSet>(read));
    EXPECT_EQ(std::get<ExampleSet>(read).examples.size(), 99u);
    EXPECT_EQ(std::get<ExampleSet>(read).examples.back().name, "Grup 99");

    text += "Grup 100;1;2;3;4;5;6;7;8;9;10\n";
    const auto refused = readExampleSet(text);
    ASSERT_TRUE(std::holds_alternative<ExampleSetRefusal>(refused));
    EXPECT_EQ(std::get<ExampleSetRefusal>(refused).line, 101);
    EXPECT_NE(std::get<ExampleSetRefusal>(refused).what.find("at most 99"), std::string::npos);
}

// One text that must be refused, with the place and the reason. The texts are kept good apart from
// the fault named in what, so that the refusal cannot come from something else.
struct BadCase {
    const char* what;
    std::string text;
    int line;
    std::string says; // a part of the refusal
};

// The limits are tried one step outside: a name of 25 cells against 24, a title of 61 against 60,
// a value of 14.001 against 14, a total of 0.5 + 0.25 = 0.75 against 1. The unquoted
// "A,1,5,2,3,4,5,6,7,8,9,10" splits its 1,5 in two and so has 11 numbers after the name. The
// control character's text is cut in two literals because "\x01B" would be a single escape, the
// byte 0x1B.
const BadCase badCases[] = {
    {"too few numbers", "T\n# c\nA;1;2;3;4;5;6;7;8;9\n", 3, "too few numbers: 9"},
    {"a name alone", "T\nA;1;2;3;4;5;6;7;8;9;10\nB\n", 3, "too few numbers: 0"},
    {"too many numbers", "T\nA;1;2;3;4;5;6;7;8;9;10;11\n", 2, "too many numbers: 11"},
    {"an unquoted comma in a comma file's name", "T\nPes, kg,1,2,3,4,5,6,7,8,9,10\n", 2,
     "quote a name that holds commas"},
    {"a value above 14", "T\nA;1;2;3;4;5;6;7;8;9;15\n", 2,
     "X = 10, \"15\", is not between 0 and 14"},
    {"a negative value", "T\nA;-1;2;3;4;5;6;7;8;9;10\n", 2,
     "X = 1, \"-1\", is not between 0 and 14"},
    {"a value beyond any float", "T\nA;1" + std::string(50, '0') + ";2;3;4;5;6;7;8;9;10\n", 2,
     "is not between 0 and 14"},
    {"a value above 14 by a hair", "T\nA;14.001;2;3;4;5;6;7;8;9;10\n", 2, "not between 0 and 14"},
    {"a word", "T\nA;1;2;tres;4;5;6;7;8;9;10\n", 2, "X = 3, \"tres\", is not a number"},
    {"a number with a unit", "T\nA;1;2;3kg;4;5;6;7;8;9;10\n", 2, "\"3kg\", is not a number"},
    {"an exponent", "T\nA;1e1;2;3;4;5;6;7;8;9;10\n", 2, "is not a number"},
    {"two points", "T\nA;1.2.3;2;3;4;5;6;7;8;9;10\n", 2, "is not a number"},
    {"a sign alone", "T\nA;-;2;3;4;5;6;7;8;9;10\n", 2, "is not a number"},
    {"a decimal comma in a comma file", "T\nA,\"1,5\",2,3,4,5,6,7,8,9,10\n", 2,
     "X = 1, \"1,5\", is not a number (a comma-separated file writes decimals with a point)"},
    {"an unquoted decimal comma in a comma file", "T\nA,1,5,2,3,4,5,6,7,8,9,10\n", 2,
     "too many numbers: 11 after the name, and a distribution has 10 frequencies (quote a name "
     "that holds commas, and write decimals with a point)"},
    {"an empty field among the numbers", "T\nA;1;2;;4;5;6;7;8;9;10\n", 2, "X = 3 is empty"},
    {"a total below 1", "T\nA;0;0;0;0;0;0;0;0;0,5;0,25\n", 2, "add up to 0.75"},
    {"ten zeros", "T\nA;0;0;0;0;0;0;0;0;0;0\n", 2, "add up to 0,"},
    {"a name too long", "T\n" + std::string(25, 'n') + ";1;2;3;4;5;6;7;8;9;10\n", 2,
     "takes 25 cells on the screen, and 24 is the most"},
    {"a title too long", std::string(61, 't') + "\nA;1;2;3;4;5;6;7;8;9;10\n", 1, "takes 61 cells"},
    {"an empty name", "T\n;1;2;3;4;5;6;7;8;9;10\n", 2, "the name is empty"},
    {"a quoted empty title", "\"\";;;\nA;1;2;3;4;5;6;7;8;9;10\n", 1, "the title is empty"},
    {"a sign the screen lacks", "T\nPreu €;1;2;3;4;5;6;7;8;9;10\n", 2,
     "\"Preu €\" holds U+20AC (€), which the screen cannot show"},
    {"a control character in a name",
     "T\nA\x01"
     "B;1;2;3;4;5;6;7;8;9;10\n",
     2, "\"A\\x01B\" holds U+0001, which"},
    {"Latin-1 from an old editor", "T\nFam\xEDlies;1;2;3;4;5;6;7;8;9;10\n", 2,
     "byte 4 of the line (0xED) is not UTF-8"},
    {"bad UTF-8 in a comment", "# 5\xE8\nT\nA;1;2;3;4;5;6;7;8;9;10\n", 1, "is not UTF-8"},
    {"an encoded surrogate", "T\xED\xA0\x80\nA;1;2;3;4;5;6;7;8;9;10\n", 1, "is not UTF-8"},
    {"a quote that does not close", "T\n\"A;1;2;3;4;5;6;7;8;9;10\n", 2, "no quote closes it"},
    {"text after a closing quote", "T\n\"A\"B;1;2;3;4;5;6;7;8;9;10\n", 2,
     "field 1 goes on after its closing quote"},
    {"another separator than the file's", "T\nA;1;2;3;4;5;6;7;8;9;10\nB,1,2,3,4,5,6,7,8,9,10\n", 3,
     "separated by commas, and the file's by semicolons (line 2)"},
    {"no title before the first distribution",
     "Germans;0;8;9;4;2;1;0;0;0;0\nLlibres;1;2;3;4;5;6;7;8;9;10\n", 1,
     "the set's title is the first line that is not a comment, and this one holds 11 fields"},
    {"a title with an unquoted separator", "Classe 5è, dimarts\nA,1,2,3,4,5,6,7,8,9,10\n", 1,
     "holds 2 fields separated by commas; a title that holds one goes in quotes"},
    {"a title and no distribution", "# c\nT;;;\n\n", 2, "a title and no distribution"},
    {"nothing but comments and blank lines", "# a\n\n# b\n;;;;\n", 4, "the set is empty"},
    {"an empty file", "", 1, "the set is empty"},
    {"a byte order mark alone", "\xEF\xBB\xBF", 1, "the set is empty"},
    {"a setting the program does not know", "T\n@level: 2\nA;1;2;3;4;5;6;7;8;9;10\n", 2,
     "\"@level\" is no setting: a set's settings are @targets and @sources"},
    {"a target the program does not know", "T\n@targets: mode\nA;1;2;3;4;5;6;7;8;9;10\n", 2,
     "@targets takes mean and median, and \"mode\" is neither"},
    {"a source the program does not know", "T\n@sources: list, books\nA;1;2;3;4;5;6;7;8;9;10\n", 2,
     "\"books\" is none of them"},
    {"a setting that names nothing", "T\n@targets:;;;\nA;1;2;3;4;5;6;7;8;9;10\n", 2,
     "@targets names nothing after it"},
    {"a setting twice", "T\n@targets: mean\n@Targets: median\nA;1;2;3;4;5;6;7;8;9;10\n", 3,
     "@targets is set twice"},
    {"a setting after the distributions", "T\nA;1;2;3;4;5;6;7;8;9;10\n@targets: mean\n", 3,
     "a setting (@...) goes between the title and the first distribution"},
    {"settings and no distribution", "T\n@targets: mean\n", 1, "a title and no distribution"},
};

// Matches only a part of each message, so the wording around it may change, but the line number
// has to be exact.
TEST(ExampleSet, RefusesABadFileNamingTheLineAndWhy) {
    for (const BadCase& c : badCases) {
        SCOPED_TRACE(c.what);
        const auto read = readExampleSet(c.text);
        // Has to stop the test when a bad text was accepted, because the std::get below would
        // throw on an ExampleSet.
        ASSERT_TRUE(std::holds_alternative<ExampleSetRefusal>(read));
        const ExampleSetRefusal& refusal = std::get<ExampleSetRefusal>(read);
        EXPECT_EQ(refusal.line, c.line) << refusal.what;
        EXPECT_NE(refusal.what.find(c.says), std::string::npos) << refusal.what;
        // A refusal has to stay on one line of text, even where it quotes a piece of the file.
        EXPECT_EQ(refusal.what.find('\n'), std::string::npos) << refusal.what;
    }
}

} // namespace
} // namespace zq
