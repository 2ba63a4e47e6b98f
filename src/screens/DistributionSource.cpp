#include "screens/DistributionSource.h"

#include "model/PreparedExamples.h"
#include "model/RandomDistributions.h"
#include "screens/ExampleList.h"
#include "screens/TextTools.h"

#include <array>
#include <string_view>

namespace zq {
namespace {

constexpr int grey = 7, yellow = 14;

struct MenuLine {
    int row;
    int column;
    std::string_view text;
};

constexpr std::array<MenuLine, 7> menuLines{{
    {8, 10, "de diferents maneres:"},
    {11, 20, "1. Amb valors entrats PER L'USUARI."},
    {13, 20, "2. Creada TOTALMENT A L'ATZAR."},
    {15, 20, "3. Escollida  PER  L'USUARI  D'ENTRE LES"},
    {16, 20, "   DISTRIBUCIONS PREPARADES PEL PROGRAMA."},
    {18, 20, "4. Escollida   A   L'ATZAR  PEL   PROGRAMA"},
    {19, 20, "   D'ENTRE LES DISTRIBUCIONS JA PREPARADES."},
}};

void drawSourceMenu(Machine& machine) {
    drawScreenHeading(machine, false);
    machine.locate(7, 10);
    machine.setTextColours(yellow);
    machine.writeText("La distribuci\xa2 de freq\x81\x8ancies ");
    machine.setTextColours(grey);
    machine.writeText("amb qu\x8a es vol treballar pot ser triada");
    for (const MenuLine& line : menuLines) {
        machine.locate(line.row, line.column);
        machine.writeText(line.text);
    }
    machine.locate(std::nullopt, std::nullopt, true);
    machine.locate(22, 10);
    machine.writeText("Opci\xa2 que es tria (1,2,3,4)? ");
}

// Only the four option digits count; anything else, extended keys included,
// passes without echo or tone.
char readOption(Machine& machine) {
    machine.expectKeys({"1", "2", "3", "4"},
                       "1: entra els valors, 2: a l'atzar, 3: tria un exemple, "
                       "4: un exemple a l'atzar");
    for (;;) {
        const std::string key = machine.readKey();
        if (key.size() == 1 && key.front() >= '1' && key.front() <= '4') {
            return key.front();
        }
    }
}

ChosenDistribution obtainDistribution(Machine& machine, char option) {
    const RandomUnit randomUnit = [&machine] { return machine.randomUnit(); };
    switch (option) {
    case '1':
        return {enterFrequencies(machine), "typed", std::nullopt};
    case '2':
        return {fillRandomTable(randomUnit), "random", std::nullopt};
    case '3': {
        const int n = chooseExample(machine);
        return {loadExample(n), "example", n};
    }
    default: {
        const int n = pickRandomExample(randomUnit);
        return {loadExample(n), "random-example", n};
    }
    }
}

} // namespace

ChosenDistribution chooseDistributionSource(Machine& machine) {
    drawSourceMenu(machine);
    const char option = readOption(machine);
    machine.writeText(std::string_view(&option, 1));
    ChosenDistribution chosen = obtainDistribution(machine, option);
    machine.clearScreen();
    return chosen;
}

} // namespace zq
