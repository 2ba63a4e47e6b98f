#include "screens/SpokenWords.h"

#include <array>

namespace zq {
namespace {

constexpr std::array forms = {
    // Titles spaced out for display.
    SpokenForm{"Z E L T O R A Q U I M B A V E S T", "ZELTORAQUIMBAVEST"},
    SpokenForm{"O P C I O N S", "OPCIONS"},
    // The title screen's credits stand beside its prompt, whose rows they
    // interleave read row by row.
    SpokenForm{"Per a continuar Disseny: equip docent premeu qualsevol tecla Programació: "
               "equip TIC Revisió: mestres de l'aula",
               "Disseny: equip docent Programació: equip TIC Revisió: mestres de l'aula Per a "
               "continuar premeu qualsevol tecla"},
    // Spellings of the display's code page and of its time, and a word cut at
    // the end of a row.
    SpokenForm{"freqÜències", "freqüències"},
    SpokenForm{"frequències", "freqüències"},
    SpokenForm{"il.lustració", "il·lustració"},
    SpokenForm{"cre- gui", "cregui"},
    SpokenForm{"NUMERACIO", "NUMERACIÓ"},
    SpokenForm{"execucio", "execució"},
    SpokenForm{"Opcio", "Opció"},
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Letters, digits and every byte of a UTF-8 sequence (the accented letters).
bool isWordCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || byte >= 0x80;
}

bool standsAlone(std::string_view text, std::size_t at, std::size_t length) {
    const bool startFree = at == 0 || !isWordCharacter(text[at - 1]);
    const bool endFree = at + length == text.size() || !isWordCharacter(text[at + length]);
    return startFree && endFree;
}

std::string withSpokenForms(std::string_view shown) {
    std::string text(shown);
    for (const SpokenForm& form : forms) {
        for (std::size_t at = text.find(form.shown); at != std::string::npos;
             at = text.find(form.shown, at)) {
            if (standsAlone(text, at, form.shown.size())) {
                text.replace(at, form.shown.size(), form.spoken);
                at += form.spoken.size();
            } else {
                ++at;
            }
        }
    }
    return text;
}

// A point followed by a digit is a number's decimal point: after a digit it
// becomes a comma, and where the number begins with it (the program writes
// a half as ".5") the comma takes its zero.
std::string withDecimalCommas(const std::string& text) {
    std::string said;
    said.reserve(text.size() + 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool decimalPoint = text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1]);
        if (!decimalPoint) {
            said += text[i];
        } else if (i > 0 && isDigit(text[i - 1])) {
            said += ',';
        } else if (i == 0 || !isWordCharacter(text[i - 1])) {
            said += "0,";
        } else {
            said += '.';
        }
    }
    return said;
}

} // namespace

std::span<const SpokenForm> spokenForms() {
    return forms;
}

std::string spokenWords(std::string_view shown) {
    return withDecimalCommas(withSpokenForms(shown));
}

} // namespace zq
