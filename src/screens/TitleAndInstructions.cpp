#include "screens/TitleAndInstructions.h"

#include "screens/InstructionPages.h"
#include "screens/TextTools.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zq {
namespace {

// Each text fills exactly the room the title screen gives it.
template <std::size_t N> consteval std::string_view sized(const char (&text)[N], std::size_t room) {
    return room == N - 1 ? std::string_view(text, N - 1) : throw "text does not fit its room";
}

// The sponsor line: three segments filling columns 1..79 of row 2.
constexpr std::string_view sponsorBlue = sized(" Programa de did\x85"
                                               "ctica",
                                               22);
constexpr std::string_view sponsorRed = sized("  Estad\xa1stica descriptiva", 25);
constexpr std::string_view sponsorBlack = sized("  Par\x85metres de centralitzaci\xa2  ", 32);

constexpr std::string_view authoringGroup = sized("Grup de treball d'estad\xa1stica   ", 32);
constexpr std::string_view institution = sized("Centre de recursos per a l'ensenyament  ", 40);

struct CreditRow {
    int row;
    std::string_view text;
};
// The team, by the parts they played, at the places of the authors' names.
constexpr std::array<CreditRow, 3> teamRoles{{
    {19, sized("Disseny: equip docent", 21)},
    {21, sized("Programaci\xa2: equip TIC", 22)},
    {23, sized("Revisi\xa2: mestres de l'aula", 26)},
}};

// Whatever its prompt says, every one of these screens goes on at any key.
constexpr const char* anyKeyLegend = "Qualsevol tecla: continua";

constexpr int black = 0, blue = 1, red = 4, magenta = 5, lightGrey = 7, lightMagenta = 13,
              brightWhite = 15;

void paintBlock(Machine& machine, int firstRow, int lastRow, int column, int width) {
    for (int row = firstRow; row <= lastRow; ++row) {
        machine.locate(row, column);
        machine.writeBlanks(width);
    }
}

void drawTitleScreen(Machine& machine) {
    machine.setTextMode();
    machine.locate(std::nullopt, std::nullopt, false);
    machine.setTextColours(black, lightGrey, black);
    machine.clearScreen();

    machine.locate(2, 1);
    machine.setTextColours(blue, lightGrey);
    machine.writeText(sponsorBlue);
    machine.setTextColours(red);
    machine.writeText(sponsorRed);
    machine.setTextColours(black);
    machine.writeText(sponsorBlack);

    machine.setTextColours(blue, blue);
    paintBlock(machine, 10, 24, 28, 50);
    machine.setTextColours(lightGrey, blue);
    writeAt(machine, 15, 35, authoringGroup);
    writeAt(machine, 16, 35, institution);
    machine.setTextColours(lightMagenta, blue);
    for (const CreditRow& credit : teamRoles) {
        writeAt(machine, credit.row, 40, credit.text);
    }

    machine.setTextColours(black, black);
    paintBlock(machine, 8, 12, 13, 55);
    machine.setTextColours(lightMagenta, black);
    writeAt(machine, 10, 20, "    Z E L T O R A Q U I M B A V E S T  ");

    machine.setTextColours(magenta, magenta);
    paintBlock(machine, 17, 23, 4, 20);
    machine.setTextColours(brightWhite, magenta);
    writeAt(machine, 19, 6, "Per  a continuar");
    writeAt(machine, 20, 6, "premeu qualsevol");
    writeAt(machine, 21, 6, "     tecla");
}

// The title gives way after a fixed number of polls; each is paced so that on
// a real clock the screen stays long enough to be read.
void waitOnTitle(Machine& machine) {
    machine.expectKeys({"any"}, anyKeyLegend);
    machine.readKeyWithin(titlePolls, titlePollTime);
}

void waitForAnyKey(Machine& machine) {
    machine.expectKeys({"any"}, anyKeyLegend);
    while (machine.readKey().empty()) {
    }
}

void showInstructionPage(Machine& machine, int page) {
    drawScreenHeading(machine, true);
    for (const InstructionLine& line : instructionLines) {
        if (line.page == page) {
            writeAt(machine, line.row, instructionColumn, line.text);
        }
    }
    // No line end on row 25: it would scroll the whole page up.
    machine.setTextColours(std::nullopt, black);
    writeAt(machine, 25, 30, " PREMEU L'ESPAIADOR ");
    machine.setTextColours(std::nullopt, blue);
    waitForAnyKey(machine);
}

} // namespace

void showTitleAndInstructions(Machine& machine) {
    drawTitleScreen(machine);
    waitOnTitle(machine);
    for (int page = 1; page <= instructionPageCount; ++page) {
        showInstructionPage(machine, page);
    }
    machine.clearScreen();
}

} // namespace zq
