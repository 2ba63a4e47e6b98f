// The window's title names the keys of the screen the pupil is on, and with
// --describe each new description of the screen comes out as a line.

#include "ProgramWindow.h"
#include "support/LogEvents.h"

namespace zq {
namespace {

using namespace std::chrono_literals;
using test::ProgramWindow;
using test::repeated;

constexpr auto patience = 8s;

class WindowTitle : public ::testing::Test {
  protected:
    void SetUp() override { ZQ_REQUIRE_DISPLAY(); }
};

TEST_F(WindowTitle, NamesTheKeysOfEachScreenAndTheDescriptionsComeOutOnce) {
    ProgramWindow program({"--describe"});
    program.focus();
    struct Step {
        const char* screen;
        std::string typed; // xdotool key names, since the step before
        std::string title;
    };
    const Step steps[] = {
        {"title screen", "", "ZELTORAQUIMBAVEST — Qualsevol tecla: continua"},
        {"source menu", repeated("space", 5),
         "ZELTORAQUIMBAVEST — 1: entra els valors, 2: a l'atzar, 3: tria un exemple, 4: un "
         "exemple a l'atzar"},
        {"example list", "3",
         "ZELTORAQUIMBAVEST — Xifres i Retorn: el número de l'exemple, de l'1 al 14"},
        {"options", "1 2 Return", "ZELTORAQUIMBAVEST — 1: MITJANA, 2: MEDIANA"},
        {"second question", "1", "ZELTORAQUIMBAVEST — S: sí, N: no"},
        {"sweep", "n", "ZELTORAQUIMBAVEST — Espai: atura la fletxa"},
        {"balance", "space", "ZELTORAQUIMBAVEST — Espai: continua"},
        {"hint line", "space", "ZELTORAQUIMBAVEST — ← →: mou la fletxa, Inici: comprova"},
    };
    for (const Step& step : steps) {
        if (!step.typed.empty()) {
            program.keys(step.typed);
        }
        EXPECT_EQ(program.waitForTitle(step.title, patience), step.title) << step.screen;
    }
    program.close();
    ASSERT_EQ(program.waitForExit(5s), 0) << program.output();

    // One line a new screen: the sweep's chart is said once, without a readout,
    // and the stopped arrow's value comes with the balance.
    const std::vector<std::string> said = test::textLines(program.output());
    const auto count = [&](const std::string& part) {
        return std::count_if(said.begin(), said.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    EXPECT_EQ(count("per parar premeu l'espaiador"), 1) << program.output();
    const auto sweep = std::find_if(said.begin(), said.end(), [](const std::string& line) {
        return line.find("per parar premeu l'espaiador") != std::string::npos;
    });
    ASSERT_NE(sweep, said.end());
    EXPECT_EQ(*sweep, "ESTIMACIÓ DE LA MITJANA X = 1: 1 X = 2: 2 X = 3: 3 X = 4: 4 X = 5: 5 "
                      "X = 6: 6 X = 7: 7 X = 8: 8 X = 9: 9 X = 10: 10 per parar premeu "
                      "l'espaiador");
    ASSERT_NE(sweep + 1, said.end());
    EXPECT_NE((sweep + 1)->find("La balança s'inclina"), std::string::npos) << *(sweep + 1);
    EXPECT_NE((sweep + 1)->find("Estimació: "), std::string::npos) << *(sweep + 1);
    EXPECT_EQ(count("Programa de didàctica"), 1) << "the title screen, said once";
}

} // namespace
} // namespace zq
