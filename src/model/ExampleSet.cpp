#include "model/ExampleSet.h"

#include "platform/Cp437.h"
#include "platform/MessageText.h"
#include "platform/ScreenName.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace zq {
namespace {

struct Line {
    int number = 0;
    std::string_view text;
};

// Lines end in LF, CR LF or CR: what editors and spreadsheets write on any system.
std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') {
            continue;
        }
        lines.push_back({number++, text.substr(start, i - start)});
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < text.size()) {
        lines.push_back({number, text.substr(start)});
    }
    return lines;
}

bool isComment(std::string_view line) {
    return line.starts_with('#');
}

// An empty row of a spreadsheet comes out as a line of separators alone.
bool holdsNothing(std::string_view line) {
    return line.find_first_not_of(" \t;,") == std::string_view::npos;
}

// The first byte that does not begin a well-formed UTF-8 character.
std::optional<std::size_t> badUtf8At(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        if (!nextUtf8Character(line, i)) {
            return i;
        }
    }
    return std::nullopt;
}

std::string byteText(unsigned char byte) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    return {'0', 'x', hex[byte >> 4], hex[byte & 0xFu]};
}

// Which of the separators the line holds outside quotes, in the order of
// preference: a tab (no other separator appears in a tab-separated number),
// a semicolon (whose files write decimal commas), a comma.
std::optional<char> separatorOf(std::string_view line) {
    bool quoted = false;
    bool tab = false, semicolon = false, comma = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            tab = tab || c == '\t';
            semicolon = semicolon || c == ';';
            comma = comma || c == ',';
        }
    }
    if (tab) {
        return '\t';
    }
    if (semicolon) {
        return ';';
    }
    if (comma) {
        return ',';
    }
    return std::nullopt;
}

std::string separatorName(char separator) {
    switch (separator) {
    case '\t':
        return "tabs";
    case ';':
        return "semicolons";
    default:
        return "commas";
    }
}

struct Field {
    std::string text;
    bool empty() const { return text.empty(); }
};

using Fields = std::vector<Field>;

// The line's fields as CSV has them: a field that starts with a quote runs to
// the quote that closes it, a doubled quote inside standing for one.
std::variant<Fields, std::string> splitFields(std::string_view line, char separator) {
    const auto isBlank = [&](char c) { return c == ' ' || (c == '\t' && separator != '\t'); };
    Fields fields;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
        Field field;
        if (i < line.size() && line[i] == '"') {
            for (++i;; ++i) {
                if (i == line.size()) {
                    return std::string("a quote (\") opens field ") +
                           std::to_string(fields.size() + 1) + " and no quote closes it";
                }
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field.text += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.text += line[i];
            }
            while (i < line.size() && isBlank(line[i])) {
                ++i;
            }
            if (i < line.size() && line[i] != separator) {
                return "field " + std::to_string(fields.size() + 1) +
                       " goes on after its closing quote";
            }
        } else {
            const std::size_t end = std::min(line.find(separator, i), line.size());
            std::size_t last = end;
            while (last > i && isBlank(line[last - 1])) {
                --last;
            }
            field.text = std::string(line.substr(i, last - i));
            i = end;
        }
        fields.push_back(std::move(field));
        if (i >= line.size()) {
            return fields;
        }
        ++i; // past the separator
    }
}

// Empty columns at the end of a spreadsheet's row.
void dropEmptyTrailingFields(Fields& fields) {
    while (fields.size() > 1 && fields.back().empty()) {
        fields.pop_back();
    }
}

// What is wrong with a name (the title's or a distribution's) for the screen,
// or nothing; `what` is "the title" or "the name".
std::optional<std::string> shownTextProblem(const std::string& text, const std::string& what,
                                            std::size_t widest) {
    if (text.empty()) {
        return what + " is empty";
    }
    const auto shown = screenName(text);
    if (const auto* unshown = std::get_if<UnshownName>(&shown)) {
        return what + " \"" + messageText(text, 40) + "\" holds " +
               characterName(unshown->character) + ", which the screen cannot show";
    }
    const std::size_t cells = std::get<std::string>(shown).size();
    if (cells > widest) {
        return what + " \"" + messageText(text, 40) + "\" takes " + std::to_string(cells) +
               " cells on the screen, and " + std::to_string(widest) + " is the most";
    }
    return std::nullopt;
}

// A frequency as the entry screen takes it: a plain decimal from 0 to 14.
std::variant<float, std::string> frequencyOf(const Field& field, int value, char separator) {
    const std::string which = "the frequency of X = " + std::to_string(value);
    if (field.empty()) {
        return which + " is empty";
    }
    std::string number = field.text;
    const bool sign = number.front() == '-' || number.front() == '+';
    std::size_t digits = 0, points = 0;
    for (std::size_t i = sign ? 1 : 0; i < number.size(); ++i) {
        char& c = number[i];
        if (c == ',' && separator != ',') {
            c = '.';
        }
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            digits = 0;
            break;
        }
    }
    float v = 0;
    const char* first = number.data() + (number.front() == '+' ? 1 : 0);
    const char* last = number.data() + number.size();
    const auto [end, ec] = std::from_chars(first, last, v);
    const bool huge = ec == std::errc::result_out_of_range;
    if (digits == 0 || points > 1 || (ec != std::errc{} && !huge) || end != last) {
        const bool decimalComma = separator == ',' && field.text.find(',') != std::string::npos;
        return which + ", \"" + messageText(field.text, 20) + "\", is not a number" +
               (decimalComma ? " (a comma-separated file writes decimals with a point)" : "");
    }
    if (huge || !(v >= 0 && v <= 14)) {
        return which + ", \"" + messageText(field.text, 20) + "\", is not between 0 and 14";
    }
    return v + 0.0f; // -0 is 0
}

std::string shortestText(float v) {
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), v);
    return {digits.data(), result.ptr};
}

// A line whose first field starts with '@', quoted as a spreadsheet quotes a
// cell that holds a comma ("@targets: mean, median") or not.
bool isSetting(std::string_view line) {
    std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line[first] == '"') {
        ++first;
    }
    return first < line.size() && line[first] == '@';
}

std::string smallLetters(std::string_view text) {
    std::string small(text);
    for (char& c : small) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return small;
}

// The words of a setting line after its name, wherever the line's fields put them.
std::vector<std::string> settingWords(const Fields& fields, std::string_view afterName) {
    std::string all(afterName);
    for (std::size_t i = 1; i < fields.size(); ++i) {
        all += ' ' + fields[i].text;
    }
    std::vector<std::string> words;
    std::string word;
    for (const char c : all + ' ') {
        if (c == ' ' || c == '\t' || c == ',' || c == ';') {
            if (!word.empty()) {
                words.push_back(smallLetters(word));
                word.clear();
            }
        } else {
            word += c;
        }
    }
    return words;
}

std::optional<std::string> readTargets(const std::vector<std::string>& words,
                                       LessonChoices& choices) {
    choices.mean = choices.median = false;
    for (const std::string& word : words) {
        if (word == "mean") {
            choices.mean = true;
        } else if (word == "median") {
            choices.median = true;
        } else {
            return "@targets takes mean and median, and \"" + messageText(word, 20) +
                   "\" is neither";
        }
    }
    return std::nullopt;
}

std::optional<std::string> readSources(const std::vector<std::string>& words,
                                       LessonChoices& choices) {
    choices.typed = choices.random = choices.listed = choices.drawnExample = false;
    for (const std::string& word : words) {
        if (word == "typed") {
            choices.typed = true;
        } else if (word == "random") {
            choices.random = true;
        } else if (word == "list") {
            choices.listed = true;
        } else if (word == "drawn") {
            choices.drawnExample = true;
        } else if (word == "examples") {
            choices.listed = choices.drawnExample = true;
        } else {
            return "@sources takes typed, random, list, drawn and examples, and \"" +
                   messageText(word, 20) + "\" is none of them";
        }
    }
    return std::nullopt;
}

struct Reader {
    std::vector<Line> lines;
    char separator = ',';
    int separatorLine = 0;
    ExampleSet set;

    // The separator of the first distribution line, or of the title line when
    // the set has no distribution.
    void chooseSeparator(const Line& decider) {
        separator = separatorOf(decider.text).value_or(',');
        separatorLine = decider.number;
    }

    std::optional<std::string> readTitle(std::string_view line) {
        auto split = splitFields(line, separator);
        if (auto* problem = std::get_if<std::string>(&split)) {
            return "the title line: " + *problem;
        }
        Fields& fields = std::get<Fields>(split);
        dropEmptyTrailingFields(fields);
        if (fields.size() > 1) {
            return "the set's title is the first line that is not a comment, and this one "
                   "holds " +
                   std::to_string(fields.size()) + " fields separated by " +
                   separatorName(separator) + "; a title that holds one goes in quotes";
        }
        set.title = fields.front().text;
        return shownTextProblem(set.title, "the title", longestSetTitle);
    }

    bool targetsRead = false;
    bool sourcesRead = false;

    std::optional<std::string> readSetting(std::string_view line) {
        if (!set.examples.empty()) {
            return "a setting (@...) goes between the title and the first distribution";
        }
        auto split = splitFields(line, separator);
        if (auto* problem = std::get_if<std::string>(&split)) {
            return *problem;
        }
        const Fields& fields = std::get<Fields>(split);
        const std::string& first = fields.front().text; // starts with '@'
        const std::size_t colon = first.find(':');
        std::string name = first.substr(1, colon == std::string::npos ? colon : colon - 1);
        while (!name.empty() && name.back() == ' ') {
            name.pop_back();
        }
        name = smallLetters(name);
        const std::vector<std::string> words = settingWords(
            fields, colon == std::string::npos ? std::string_view{}
                                               : std::string_view(first).substr(colon + 1));
        bool* read = name == "targets" ? &targetsRead : name == "sources" ? &sourcesRead : nullptr;
        if (read == nullptr) {
            return "\"@" + messageText(name, 20) +
                   "\" is no setting: a set's settings are @targets and @sources";
        }
        if (*read) {
            return "@" + name + " is set twice";
        }
        *read = true;
        if (words.empty()) {
            return "@" + name + " names nothing after it";
        }
        return name == "targets" ? readTargets(words, set.choices)
                                 : readSources(words, set.choices);
    }

    std::optional<std::string> readDistribution(std::string_view line) {
        if (set.examples.size() == mostSetExamples) {
            return "a set holds at most " + std::to_string(mostSetExamples) +
                   " distributions, and this is distribution " +
                   std::to_string(mostSetExamples + 1);
        }
        auto split = splitFields(line, separator);
        if (auto* problem = std::get_if<std::string>(&split)) {
            return *problem;
        }
        Fields& fields = std::get<Fields>(split);
        dropEmptyTrailingFields(fields);
        NamedExample example{fields.front().text, {}};
        const std::size_t numbers = fields.size() - 1;
        if (numbers == 0) {
            const std::optional<char> other = separatorOf(line);
            if (other && *other != separator) {
                return "its fields are separated by " + separatorName(*other) +
                       ", and the file's by " + separatorName(separator) + " (line " +
                       std::to_string(separatorLine) + ")";
            }
        }
        if (numbers < 10) {
            return "too few numbers: " + std::to_string(numbers) +
                   " after the name, and a distribution has 10 frequencies";
        }
        if (numbers > 10) {
            return "too many numbers: " + std::to_string(numbers) +
                   " after the name, and a distribution has 10 frequencies (quote a name "
                   "that holds " +
                   separatorName(separator) +
                   (separator == ',' ? ", and write decimals with a point)" : ")");
        }
        if (auto problem = shownTextProblem(example.name, "the name", longestExampleName)) {
            return problem;
        }
        float total = 0;
        for (int value = 1; value <= 10; ++value) {
            const auto f = frequencyOf(fields[static_cast<std::size_t>(value)], value, separator);
            if (const auto* problem = std::get_if<std::string>(&f)) {
                return *problem;
            }
            example.table[value] = std::get<float>(f);
            total += example.table[value];
        }
        // Summed in the order the entry screen sums them, with its limit.
        if (!(total >= 1)) {
            return "the frequencies add up to " + shortestText(total) +
                   ", and a distribution's total is at least 1";
        }
        set.examples.push_back(std::move(example));
        return std::nullopt;
    }
};

} // namespace

std::variant<ExampleSet, ExampleSetRefusal> readExampleSet(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    Reader reader;
    reader.lines = splitLines(text);
    const auto meaningful = [](const Line& line) {
        return !isComment(line.text) && !holdsNothing(line.text);
    };
    // The separator comes from the first distribution line, which the title
    // line's own fields, and the settings', must be split by too.
    std::vector<const Line*> firstTwo;
    for (const Line& line : reader.lines) {
        if (meaningful(line) && firstTwo.size() < 2 &&
            (firstTwo.empty() || !isSetting(line.text))) {
            firstTwo.push_back(&line);
        }
    }
    if (!firstTwo.empty()) {
        reader.chooseSeparator(*firstTwo.back());
    }
    const Line* titleLine = nullptr;
    for (const Line& line : reader.lines) {
        if (const auto at = badUtf8At(line.text)) {
            return ExampleSetRefusal{line.number,
                                     "byte " + std::to_string(*at + 1) + " of the line (" +
                                         byteText(static_cast<unsigned char>(line.text[*at])) +
                                         ") is not UTF-8: save the file as UTF-8 text"};
        }
        if (!meaningful(line)) {
            continue;
        }
        auto problem = !titleLine             ? reader.readTitle(line.text)
                       : isSetting(line.text) ? reader.readSetting(line.text)
                                              : reader.readDistribution(line.text);
        if (problem) {
            return ExampleSetRefusal{line.number, std::move(*problem)};
        }
        titleLine = titleLine ? titleLine : &line;
    }
    if (!titleLine) {
        const int last = reader.lines.empty() ? 1 : reader.lines.back().number;
        return ExampleSetRefusal{last, "the set is empty: it has no title and no distribution"};
    }
    if (reader.set.examples.empty()) {
        return ExampleSetRefusal{titleLine->number,
                                 "the set has a title and no distribution after it"};
    }
    return std::move(reader.set);
}

} // namespace zq
