// The log's numbers and texts, written without the JSON library: each number
// is the float's shortest text that reads back as it, laid out as the JSON
// library lays out numbers, and each text is escaped as the library escapes it.
#include "app/LogLines.h"
#include "app/JsonNumber.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>

namespace zq {
namespace {

// The lines a log writes, kept.
struct KeptLines {
    std::vector<std::string> lines;
    LogLines log{[] { return Clock::time_point{}; },
                 [this](const std::string& line) { lines.push_back(line); }};
};

// The text of the estimate's number in its line.
std::string loggedNumber(float value) {
    KeptLines kept;
    kept.log.estimateChecked({1, EstimateTarget::Mean, 100, value, 7, false});
    const std::string& line = kept.lines.at(0);
    const std::size_t from = line.find("\"estimate\":") + 11;
    return line.substr(from, line.find(",\"value\"") - from);
}

TEST(LogNumbers, AreTheFloatsShortestTextLaidOutAsTheStateJsonLaysOutNumbers) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {7.428571f, "7.428571"},
        {6.75f, "6.75"},
        {0.1f, "0.1"},
        {7, "7"},
        {-2.5f, "-2.5"},
        {0.0001f, "0.0001"},
        {1e-5f, "1e-05"},
        {190, "190"},
        {123456.7f, "123456.7"},
        {0, "0"},
        {1e9f, "1000000000.0"},
        {3e20f, "3e+20"},
        // Shortest where the JSON library writes 0.5000444000000001.
        {0.5000444f, "0.5000444"},
        {NAN, "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loggedNumber(c.value), c.text) << c.value;
    }
}

TEST(LogNumbers, ReadBackAsTheSameFloatAndAreNeverLongerThanTheJsonLibrarys) {
    // Every 1009th float from 2^-20 to 2^24, above which every float is whole.
    const auto first = std::bit_cast<std::uint32_t>(std::ldexp(1.0f, -20));
    const auto last = std::bit_cast<std::uint32_t>(std::ldexp(1.0f, 24));
    for (std::uint32_t bits = first; bits < last; bits += 1009) {
        const float value = std::bit_cast<float>(bits);
        const std::string ours = loggedNumber(value);
        const std::string library = jsonNumber(value).dump();
        ASSERT_EQ(std::strtof(ours.c_str(), nullptr), value) << ours;
        ASSERT_LE(ours.size(), library.size()) << ours << " " << library;
        // Where the library's text is as short, it is the same text.
        if (ours.size() == library.size()) {
            ASSERT_EQ(ours, library);
        }
    }
}

TEST(LogTexts, AreEscapedAsTheJsonLibraryEscapesThem) {
    std::string everyAscii;
    for (int c = 1; c < 128; ++c) {
        everyAscii += static_cast<char>(c);
    }
    for (const std::string& name : {everyAscii, std::string("Núria \"la <b>\" & Co \\ 3r"),
                                    std::string("Ελένη 日本 😀"), std::string(1, '\0')}) {
        KeptLines kept;
        kept.log.start(LogSession{"t", "1", name});
        const std::string& line = kept.lines.at(0);
        EXPECT_NE(line.find("\"pupil\":" + nlohmann::json(name).dump() + ","), std::string::npos)
            << line;
        EXPECT_EQ(nlohmann::json::parse(line)["pupil"], name);
    }
}

TEST(LogTexts, BytesThatAreNotUtf8StillMakeAJsonLine) {
    KeptLines kept;
    kept.log.start(LogSession{"t", "1", std::string("Anna \xC3(\xFF")});
    const nlohmann::json line = nlohmann::json::parse(kept.lines.at(0));
    EXPECT_EQ(line["pupil"], "Anna \uFFFD(\uFFFD");
}

} // namespace
} // namespace zq
