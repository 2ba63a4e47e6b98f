#include "platform/sdl/SdlFrontEnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace zq {
namespace {

// Sets an environment variable for the life of the object (unset when value
// is null), then puts back what was there.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            saved_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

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
