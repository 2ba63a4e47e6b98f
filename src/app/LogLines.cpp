#include "app/LogLines.h"

#include "platform/Clock.h"
#include "platform/Cp437.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace zq {
namespace {

// Seconds to the millisecond, in the shortest text: 3.425, 3.4, 0.
std::string secondsText(Clock::duration elapsed) {
    const long long ms =
        std::chrono::round<std::chrono::milliseconds>(std::max(elapsed, Clock::duration::zero()))
            .count();
    std::string text = std::to_string(ms / 1000);
    if (const long long fraction = ms % 1000; fraction != 0) {
        const std::string digits = std::to_string(fraction);
        text += '.' + std::string(3 - digits.size(), '0') + digits;
        while (text.back() == '0') {
            text.pop_back();
        }
    }
    return text;
}

// A JSON string: quotes, backslashes and control characters escaped, the rest
// as it is. Text that is not valid UTF-8 (which a checked pupil's name never
// is) has each byte beyond ASCII written as U+FFFD, so the line stays JSON.
std::string jsonString(std::string_view text) {
    const bool valid = decodeUtf8(text).has_value();
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            json += valid ? std::string(1, c) : "\xEF\xBF\xBD";
        } else if (byte == '"' || byte == '\\') {
            json += '\\';
            json += c;
        } else if (byte >= 0x20) {
            json += c;
        } else {
            constexpr std::string_view shortEscapes = "btn?fr"; // 8 to 13; 11 has none
            if (byte >= 8 && byte <= 13 && byte != 11) {
                json += '\\';
                json += shortEscapes[byte - 8];
            } else {
                constexpr std::string_view hex = "0123456789abcdef";
                json += "\\u00";
                json += hex[byte >> 4];
                json += hex[byte & 0xF];
            }
        }
    }
    return json + "\"";
}

// A float as JSON: whole values below 1e9 as integers, others with the
// fewest digits that read back as the same float, laid out as the state JSON
// lays out numbers (a point up to 15 places before it, an exponent beyond).
std::string number(float value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    if (value == std::floor(value) && std::fabs(value) < 1e9f) {
        return std::to_string(static_cast<long long>(value));
    }
    // d.ddde±x: the sign, the digits, and the point's place after n of them.
    std::array<char, 32> scientific{};
    const char* end = std::to_chars(scientific.data(), scientific.data() + scientific.size(), value,
                                    std::chars_format::scientific)
                          .ptr;
    const char* e = std::find(static_cast<const char*>(scientific.data()), end, 'e');
    const int n = std::atoi(e + 1) + 1;
    std::array<char, 16> digits{};
    int k = 0;
    for (const char* c = scientific.data(); c != e; ++c) {
        if (*c >= '0' && *c <= '9') {
            digits[static_cast<std::size_t>(k++)] = *c;
        }
    }
    std::string text = scientific[0] == '-' ? "-" : "";
    const std::string_view d(digits.data(), static_cast<std::size_t>(k));
    if (k <= n && n <= 15) {
        text += d;
        text.append(static_cast<std::size_t>(n - k), '0');
        text += ".0";
    } else if (0 < n && n <= 15) {
        text += d.substr(0, static_cast<std::size_t>(n));
        text += '.';
        text += d.substr(static_cast<std::size_t>(n));
    } else if (-4 < n && n <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-n), '0');
        text += d;
    } else {
        const int power = std::abs(n - 1);
        text += d.substr(0, 1);
        text += k > 1 ? "." : "";
        text += d.substr(1);
        text += n > 0 ? "e+" : "e-";
        text += power < 10 ? "0" : "";
        text += std::to_string(power);
    }
    return text;
}

// An event's JSON object, its fields in the order they are added, as compact
// as the JSON library writes one; the object is left open for "t".
class ObjectText {
  public:
    explicit ObjectText(const char* event) { add("event", jsonString(event)); }
    ObjectText& add(const char* name, const std::string& value) {
        text_ += text_.empty() ? "{\"" : ",\"";
        text_ += name;
        text_ += "\":";
        text_ += value;
        return *this;
    }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

} // namespace

std::string isoLocalTime(std::time_t when) {
    std::tm local{};
    std::array<char, 40> text{};
    if (localtime_r(&when, &local) == nullptr ||
        std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S%z", &local) == 0) {
        return "";
    }
    // strftime writes the offset as +0100; ISO 8601's extended form is +01:00.
    const std::string_view written(text.data());
    if (written.size() <= 5 ||
        (written[written.size() - 5] != '+' && written[written.size() - 5] != '-')) {
        return std::string(written);
    }
    std::string iso(written.substr(0, written.size() - 2));
    iso += ':';
    iso += written.substr(written.size() - 2);
    return iso;
}

std::string newSessionId() {
    // The system's source: getrandom on Linux, the page's crypto.getRandomValues
    // in the browser. Asked directly: std::random_device would bring its error
    // texts, and with them printf, into the page's program.
    std::array<unsigned char, 8> bytes{};
    std::uint64_t id = 0;
    if (getentropy(bytes.data(), bytes.size()) == 0) {
        for (const unsigned char byte : bytes) {
            id = (id << 8) | byte;
        }
    } else {
        // No system source (a kernel older than any this runs on): the
        // clocks' fine digits, which still keep one log's sessions apart.
        const auto tick = Clock::now().time_since_epoch().count();
        id = wallClockTicks() * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(tick);
    }
    constexpr std::string_view hex = "0123456789abcdef";
    std::string text(16, '0');
    for (std::size_t i = text.size(); i-- > 0; id >>= 4) {
        text[i] = hex[id & 0xF];
    }
    return text;
}

LogLines::LogLines(LogClock clock, Sink sink, std::string sessionId)
    : clock_(std::move(clock)), sink_(std::move(sink)), sessionId_(std::move(sessionId)),
      start_(clock_()) {}

void LogLines::start(const LogSession& session) {
    laterStart_ = nullptr;
    ObjectText line("start");
    line.add("time", jsonString(session.time))
        .add("version", jsonString(session.version))
        .add("pupil", session.pupil ? jsonString(*session.pupil) : "null");
    if (session.pupilId) {
        line.add("pupilId", jsonString(*session.pupilId));
    }
    line.add("language", jsonString(session.language));
    if (session.exampleSet) {
        line.add("exampleSet", jsonString(*session.exampleSet));
    }
    writeEvent(line.text(), Clock::duration::zero());
}

void LogLines::startLater(std::function<LogSession()> source) {
    laterStart_ = std::move(source);
}

void LogLines::startNow() {
    if (laterStart_) {
        start(laterStart_());
    }
}

void LogLines::writeEvent(const std::string& object, Clock::duration elapsed) {
    const std::string session = sessionId_.empty() ? "" : ",\"session\":" + jsonString(sessionId_);
    sink_(object + session + ",\"t\":" + secondsText(elapsed) + "}");
}

void LogLines::writeEvent(const std::string& object) {
    startNow();
    writeEvent(object, clock_() - start_);
}

void LogLines::caseChosen(std::string_view source, std::optional<int> example,
                          const FrequencyTable& table) {
    writeCase(source, example, std::nullopt, table);
}

void LogLines::namedCaseChosen(std::string_view source, int example, std::string_view name,
                               const FrequencyTable& table) {
    writeCase(source, example, name, table);
}

void LogLines::writeCase(std::string_view source, std::optional<int> example,
                         std::optional<std::string_view> name, const FrequencyTable& table) {
    ObjectText line("case");
    line.add("source", jsonString(source));
    if (example) {
        line.add("example", std::to_string(*example));
    }
    if (name) {
        line.add("exampleName", jsonString(*name));
    }
    std::string frequencies = "[";
    for (const float f : table.frequency) {
        if (frequencies.size() > 1) {
            frequencies += ',';
        }
        frequencies += number(f);
    }
    line.add("frequencies", frequencies + "]");
    writeEvent(line.text());
}

void LogLines::estimateChecked(const EstimateCheck& check) {
    ObjectText line("estimate");
    line.add("pass", std::to_string(check.pass))
        .add("target", jsonString(targetKey(check.target)))
        .add("arrowColumn", number(check.arrowColumn))
        .add("estimate", number(check.estimate))
        .add("value", number(check.value))
        .add("accepted", check.accepted ? "true" : "false");
    writeEvent(line.text());
}

void LogLines::caseAbandoned() {
    writeEvent(ObjectText("abandon").text());
}

void LogLines::programQuit() {
    writeEvent(ObjectText("quit").text());
}

} // namespace zq
