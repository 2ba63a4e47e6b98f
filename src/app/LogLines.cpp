#include "app/LogLines.h"

#include "app/JsonNumber.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>

namespace zq {
namespace {

// Seconds to the millisecond, in the shortest text: 3.425, 3.4, 0.
std::string secondsText(Clock::duration elapsed) {
    const long long ms =
        std::chrono::round<std::chrono::milliseconds>(std::max(elapsed, Clock::duration::zero()))
            .count();
    std::string text = std::to_string(ms / 1000);
    if (const long long fraction = ms % 1000; fraction != 0) {
        std::array<char, 8> digits{};
        std::snprintf(digits.data(), digits.size(), ".%03lld", fraction);
        text += digits.data();
        while (text.back() == '0') {
            text.pop_back();
        }
    }
    return text;
}

std::string jsonString(std::string_view text) {
    return nlohmann::json(std::string(text)).dump();
}

std::string number(float value) {
    return jsonNumber(value).dump();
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
    std::string iso = text.data();
    const std::size_t sign = iso.size() - 5;
    if (iso.size() > 5 && (iso[sign] == '+' || iso[sign] == '-')) {
        iso.insert(iso.size() - 2, ":");
    }
    return iso;
}

LogLines::LogLines(LogClock clock, Sink sink)
    : clock_(std::move(clock)), sink_(std::move(sink)), start_(clock_()) {}

void LogLines::start(const LogSession& session) {
    laterStart_ = nullptr;
    ObjectText line("start");
    line.add("time", jsonString(session.time))
        .add("version", jsonString(session.version))
        .add("pupil", session.pupil ? jsonString(*session.pupil) : "null");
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
    sink_(object + ",\"t\":" + secondsText(elapsed) + "}");
}

void LogLines::writeEvent(const std::string& object) {
    startNow();
    writeEvent(object, clock_() - start_);
}

void LogLines::caseChosen(std::string_view source, std::optional<int> example,
                          const FrequencyTable& table) {
    ObjectText line("case");
    line.add("source", jsonString(source));
    if (example) {
        line.add("example", std::to_string(*example));
    }
    std::string frequencies = "[";
    for (const float f : table.frequency) {
        frequencies += (frequencies.size() > 1 ? "," : "") + number(f);
    }
    line.add("frequencies", frequencies + "]");
    writeEvent(line.text());
}

void LogLines::estimateChecked(const EstimateCheck& check) {
    ObjectText line("estimate");
    line.add("pass", std::to_string(check.pass))
        .add("target", jsonString(check.target == EstimateTarget::Mean ? meanName : medianName))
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
