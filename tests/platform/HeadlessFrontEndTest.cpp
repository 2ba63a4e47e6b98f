#include "platform/headless/HeadlessFrontEnd.h"
#include "platform/headless/PngImage.h"
#include "support/FreshDirectory.h"
#include "support/ScriptedMachine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zq {
namespace {

namespace fs = std::filesystem;

fs::path freshDirectory(const std::string& name) {
    return test::freshDirectory("headless", name);
}

std::vector<unsigned char> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(HeadlessFrontEnd, EachPollTakesTheNextTokenAndIdleMakesEmptyPolls) {
    test::ScriptedMachine m("a idle:3 left f1");
    Machine& machine = m.machine;
    EXPECT_EQ(machine.readKey(), "a");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(machine.readKey(), "");
    }
    EXPECT_EQ(machine.readKey(), std::string("\0K", 2));
    EXPECT_EQ(machine.readKey(), std::string("\0;", 2));
    EXPECT_EQ(m.frontEnd.pollCount(), 6);
    EXPECT_THROW(machine.readKey(), ScriptEnded);
}

TEST(HeadlessFrontEnd, PacingCostsNoRealTime) {
    test::ScriptedMachine m("idle:1000 x");
    const auto start = std::chrono::steady_clock::now();
    const auto virtualStart = m.frontEnd.now();
    std::string key;
    while (key.empty()) {
        m.machine.pace(std::chrono::milliseconds(25));
        key = m.machine.readKey();
    }
    EXPECT_EQ(key, "x");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(m.frontEnd.now() - virtualStart, std::chrono::milliseconds(25 * 1001));
}

TEST(HeadlessFrontEnd, SnapWritesTheModesOwnPixels) {
    const fs::path dir = freshDirectory("snap");
    const std::string script =
        "snap:" + (dir / "text.png").string() + " x snap:" + (dir / "mode1.png").string() + " y";
    test::ScriptedMachine m(script);
    Machine& machine = m.machine;
    machine.setTextColours(14, 1, 1);
    machine.clearScreen();
    machine.writeText("A");
    EXPECT_EQ(machine.readKey(), "x");
    machine.setMode(1);
    machine.graphics().setPixel(Point{5, 7}, 2);
    EXPECT_EQ(machine.readKey(), "y");

    const DecodedPng text = decodePng(readBytes(dir / "text.png"));
    EXPECT_EQ(text.width, 640);
    EXPECT_EQ(text.height, 200);
    EXPECT_EQ(text.pixels[639 + 199 * 640], 0x0000AAu); // blue background
    bool yellow = false;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            yellow |= text.pixels[static_cast<std::size_t>(y * 640 + x)] == 0xFFFF55u;
        }
    }
    EXPECT_TRUE(yellow) << "the A is drawn in yellow in the first cell";

    const DecodedPng mode1 = decodePng(readBytes(dir / "mode1.png"));
    EXPECT_EQ(mode1.width, 320);
    EXPECT_EQ(mode1.pixels[7 * 320 + 5], 0xFF55FFu);
    EXPECT_EQ(mode1.pixels[7 * 320 + 6], 0x000000u);
}

TEST(HeadlessFrontEnd, StateUsesTheStateSource) {
    const fs::path dir = freshDirectory("state");
    test::ScriptedMachine m("state:" + (dir / "s.json").string() + " x");
    m.frontEnd.setStateSource([] { return std::string("{\"ok\":1}\n"); });
    EXPECT_EQ(m.machine.readKey(), "x");
    const auto bytes = readBytes(dir / "s.json");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "{\"ok\":1}\n");
}

TEST(HeadlessFrontEnd, UnwritableSnapshotFailsAndLeavesNothing) {
    const fs::path dir = freshDirectory("unwritable");
    const fs::path target = dir / "missing-folder" / "a.png";
    test::ScriptedMachine m("snap:" + target.string() + " x");
    try {
        m.machine.readKey();
        FAIL() << "no error";
    } catch (const SnapshotError& e) {
        EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_empty(dir));
}

} // namespace
} // namespace zq
