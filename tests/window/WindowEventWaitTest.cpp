// A wait that sleeps on the X connection still wakes for a key the X library
// has already read: drawing a frame waits for the server and takes in, on the
// way, whatever input had come.

#include "WindowTestSupport.h"

#include <optional>

namespace zq {
namespace {

using namespace std::chrono_literals;

TEST(WindowEventWait, KeyReadWhileAFrameWasDrawnEndsTheNextWait) {
    ZQ_REQUIRE_DISPLAY();
    SdlFrontEnd frontEnd(1, false);
    Display display;
    frontEnd.present(display);
    test::pump(frontEnd, 100ms);
    const std::string window = std::to_string(test::x11Window(frontEnd.window()));
    ASSERT_EQ(test::runCommand("timeout 5 xdotool windowfocus --sync " + window).status, 0);
    test::pump(frontEnd, 200ms);
    for (const char* key : {"x", "y", "z"}) {
        // A poll that found nothing; the key reaches the connection while the
        // program is busy, then a frame is drawn before it waits again.
        ASSERT_FALSE(frontEnd.takeKey().has_value());
        ASSERT_EQ(test::runCommand(std::string("timeout 5 xdotool key ") + key).status, 0);
        display.text.setCell(1, 1, TextCell{static_cast<std::uint8_t>(key[0]), 14, 1});
        ++display.textGeneration;
        frontEnd.present(display);
        const auto start = Clock::now();
        frontEnd.waitUntil(start + 3s, true);
        EXPECT_LT(Clock::now() - start, 500ms) << key;
        EXPECT_EQ(frontEnd.takeKey(), KeyEvent::key(key));
    }
}

} // namespace
} // namespace zq
