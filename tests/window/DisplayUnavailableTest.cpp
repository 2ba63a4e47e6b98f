#include "platform/sdl/SdlFrontEnd.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace zq {
namespace {

using test::ScopedEnvironment;

TEST(DisplayUnavailable, NoDisplayThrowsWithOneLinePointingToHeadless) {
    const ScopedEnvironment display("DISPLAY", ":987");
    // Unset, the Wayland client library would try its default display instead.
    const ScopedEnvironment wayland("WAYLAND_DISPLAY", "zq-no-such-wayland-display");
    try {
        SdlFrontEnd frontEnd(1, false);
        FAIL() << "a window opened without a display";
    } catch (const zq::DisplayUnavailable& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_NE(message.find("no display"), std::string::npos) << message;
        EXPECT_NE(message.find("--headless"), std::string::npos) << message;
    }
}

} // namespace
} // namespace zq
