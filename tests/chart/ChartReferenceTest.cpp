/*
 * Draws a chart screen in memory, turns it into 32-bit pixels and compares them one by one with a
 * PNG kept in the source tree. Each language is one test parameter with its own picture, so the
 * cases share no file. The same drawn pixels serve the comparison and any picture written out.
 */
#include "chart/Chart.h"
#include "chart/EstimationSetup.h"
#include "platform/Display.h"
#include "platform/headless/PngImage.h"

#include "ChartScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zq::test {
namespace {

namespace fs = std::filesystem;

// Stream buffer iterators take each byte as it is, whitespace included. A file that cannot be
// opened gives an empty vector.
std::vector<unsigned char> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening the stream truncates, so an older picture of the same name is replaced.
void writeBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

struct ReferenceCase {
    Language language;
    const char* picture;
};

// GoogleTest finds this by argument-dependent lookup and shows the picture's name in place of the
// struct's raw bytes.
void PrintTo(const ReferenceCase& c, std::ostream* os) {
    *os << c.picture;
}

class ChartReference : public ::testing::TestWithParam<ReferenceCase> {};

// The whole chart screen of example 12 (frequencies 1 to 10) ready for the sweep
// of the mean, in each language, against a picture a person has looked at. When
// the picture is missing it is written and the test fails, asking for that look;
// on a mismatch the picture drawn now is written beside it.
TEST_P(ChartReference, ExampleTwelveReadyForTheMeanMatchesTheReferencePicture) {
    const LessonSettings lesson{GetParam().language};
    ScriptedMachine m("");
    FrequencyTable table;
    for (int i = 1; i <= 10; ++i) {
        table[i] = static_cast<float>(i);
    }
    // drawChart sets the graphics mode and clears the screen, so it has to come before
    // prepareEstimation.
    drawChart(m.machine, lesson, programFont(), table);
    prepareEstimation(m.machine, lesson, programFont(), EstimateTarget::Mean);

    const Display& display = m.machine.display();
    const int width = nativeWidth(display);
    ASSERT_EQ(width, 320);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * displayPixelHeight));
    renderNative(display, pixels);

    const fs::path directory = fs::path(ZQ_SOURCE_DIR) / "tests" / "chart" / "reference";
    const std::string name = GetParam().picture;
    const fs::path reference = directory / (name + ".png");
    if (!fs::exists(reference)) {
        fs::create_directories(directory);
        writeBytes(reference, encodePng(width, displayPixelHeight, pixels));
        // FAIL returns here, so a picture just written is never compared with itself.
        FAIL() << "wrote " << reference << ": have a person check it, then run again";
    }

    const DecodedPng expected = decodePng(readBytes(reference));
    // The loop below indexes both pictures by the drawn one's size, so a different size must end
    // the test first.
    ASSERT_EQ(expected.width, width);
    ASSERT_EQ(expected.height, displayPixelHeight);
    int differing = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // There is no tolerance: one changed bit in a pixel counts it as differing.
        differing += pixels[i] != expected.pixels[i] ? 1 : 0;
    }
    if (differing != 0) {
        const fs::path actual = directory / (name + "-ACTUAL.png");
        writeBytes(actual, encodePng(width, displayPixelHeight, pixels));
        ADD_FAILURE() << differing << " pixels differ from " << reference
                      << "; this run's picture is " << actual;
    }
}

INSTANTIATE_TEST_SUITE_P(ChartReference, ChartReference,
                         ::testing::Values(ReferenceCase{Language::ca, "chart_example12"},
                                           ReferenceCase{Language::es, "chart_example12_es"},
                                           ReferenceCase{Language::en, "chart_example12_en"}),
                         [](const auto& info) {
                             // GoogleTest needs these suffixes to be unique and made of letters,
                             // digits or underscores.
                             return std::string(languageCode(info.param.language));
                         });

} // namespace
} // namespace zq::test
