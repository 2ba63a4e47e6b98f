#include "screens/SpokenWords.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace zq {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Letters, digits and every byte of a UTF-8 sequence (the accented letters).
bool isWordCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || byte >= 0x80;
}

// A text as a screen's words give it: the blanks that lay it out (doubled to
// justify a line, at the ends of its field) and its line ends are one blank
// between words, as the description reads the screen.
std::string asRead(std::string_view text) {
    std::string read;
    for (const char c : text) {
        if (c == ' ' || c == '\n') {
            if (!read.empty() && read.back() != ' ') {
                read += ' ';
            }
        } else {
            read += c;
        }
    }
    if (!read.empty() && read.back() == ' ') {
        read.pop_back();
    }
    return read;
}

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text += part;
        text += ' ';
    }
    return asRead(text);
}

// The title screen's credits stand beside its prompt, whose rows they
// interleave when read row by row: row 19 holds the prompt's first line and
// the first credit, row 20 the prompt's second line, row 21 its third and the
// second credit, row 23 the last credit. Said: the credits, then the prompt.
SpokenForm titleCredits(const Catalogue& texts) {
    const std::string_view prompt = texts.words(TextId::title_prompt);
    std::array<std::string_view, 3> lines{};
    std::size_t start = 0;
    for (std::string_view& line : lines) {
        const std::size_t end = std::min(prompt.find('\n', start), prompt.size());
        line = start < prompt.size() ? prompt.substr(start, end - start) : std::string_view();
        start = end + 1;
    }
    const std::string_view design = texts.words(TextId::title_creditDesign);
    const std::string_view programming = texts.words(TextId::title_creditProgramming);
    const std::string_view review = texts.words(TextId::title_creditReview);
    return {joined({lines[0], design, lines[1], lines[2], programming, review}),
            joined({design, programming, review, lines[0], lines[1], lines[2]})};
}

bool standsAlone(std::string_view text, std::size_t at, std::size_t length) {
    const bool startFree = at == 0 || !isWordCharacter(text[at - 1]);
    const bool endFree = at + length == text.size() || !isWordCharacter(text[at + length]);
    return startFree && endFree;
}

std::string withSpokenForms(std::string_view shown, std::span<const SpokenForm> forms) {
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
// becomes the language's separator, and where the number begins with it (the
// program writes a half as ".5") the separator takes its zero.
std::string withDecimalSeparators(const std::string& text, std::string_view separator) {
    std::string said;
    said.reserve(text.size() + 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool decimalPoint = text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1]);
        if (!decimalPoint) {
            said += text[i];
        } else if (i > 0 && isDigit(text[i - 1])) {
            said += separator;
        } else if (i == 0 || !isWordCharacter(text[i - 1])) {
            said += '0';
            said += separator;
        } else {
            said += '.';
        }
    }
    return said;
}

} // namespace

SpokenWords::SpokenWords(const Catalogue& texts)
    : decimalSeparator_(texts.words(TextId::program_decimalSeparator)) {
    // The credits first: the title's spaced name, said otherwise too, lies
    // outside their rows.
    forms_.push_back(titleCredits(texts));
    for (const SpokenPair& pair : texts.spokenPairs()) {
        SpokenForm form{asRead(pair.shown), asRead(pair.spoken)};
        // A translation may show a text as it is said; an empty one would
        // match everywhere.
        if (!form.shown.empty() && form.shown != form.spoken) {
            forms_.push_back(std::move(form));
        }
    }
}

std::string SpokenWords::operator()(std::string_view shown) const {
    return withDecimalSeparators(withSpokenForms(shown, forms_), decimalSeparator_);
}

} // namespace zq
