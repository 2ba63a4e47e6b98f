// The visual bell: a flash of about 150 ms for every beep, never more than
// three flashes starting in any one second however fast the beeps come, and
// no beep without a flash.
#include "platform/VisualBell.h"

#include <gtest/gtest.h>

#include <vector>

namespace zq {
namespace {

using std::chrono::milliseconds;

constexpr Clock::time_point origin{};

Clock::time_point at(int ms) {
    return origin + milliseconds(ms);
}

struct Flash {
    int start;
    int end;
    bool operator==(const Flash&) const = default;
};

// The flashes seen by sampling the bell every millisecond up to the end, the
// beeps rung at their moments (in order).
std::vector<Flash> flashesOf(const std::vector<int>& beeps, int end) {
    VisualBell bell;
    std::vector<Flash> flashes;
    auto beep = beeps.begin();
    bool was = false;
    for (int t = 0; t < end; ++t) {
        while (beep != beeps.end() && *beep == t) {
            bell.ring(at(t));
            ++beep;
        }
        const bool lit = bell.lit(at(t));
        if (lit && !was) {
            flashes.push_back({t, -1});
        }
        if (!lit && was) {
            flashes.back().end = t;
        }
        was = lit;
    }
    return flashes;
}

TEST(VisualBell, EachBeepFlashesAtOnceOrAsSoonAsThePaceAllows) {
    struct Case {
        const char* what;
        std::vector<int> beeps;
        std::vector<Flash> flashes;
    };
    const std::vector<Case> cases = {
        {"no beep, no flash", {}, {}},
        {"one beep", {100}, {{100, 250}}},
        {"beeps a second apart", {0, 1000, 2000}, {{0, 150}, {1000, 1150}, {2000, 2150}}},
        {"a beep during a flash brings the next one after the spacing",
         {0, 100},
         {{0, 150}, {340, 490}}},
        {"a beep soon after a flash waits for the spacing", {0, 200}, {{0, 150}, {340, 490}}},
        {"beeps before a waiting flash begins are in it",
         {0, 100, 200, 300},
         {{0, 150}, {340, 490}}},
        {"a beep past the spacing flashes at once", {0, 400}, {{0, 150}, {400, 550}}},
        {"a beep at the very end of the spacing flashes at once", {0, 340}, {{0, 150}, {340, 490}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(flashesOf(c.beeps, 3000), c.flashes) << c.what;
    }
}

TEST(VisualBell, AHeldKeyBeepingFlashesAtMostThreeTimesASecondAndLosesNoBeep) {
    // A key repeating every 33 ms for five seconds, each repeat refused.
    std::vector<int> beeps;
    for (int t = 0; t < 5000; t += 33) {
        beeps.push_back(t);
    }
    const std::vector<Flash> flashes = flashesOf(beeps, 6000);
    ASSERT_FALSE(flashes.empty());
    for (const Flash& f : flashes) {
        EXPECT_EQ(f.end - f.start, 150) << "flash at " << f.start;
        int startsWithinASecond = 0;
        for (const Flash& g : flashes) {
            startsWithinASecond += g.start >= f.start && g.start < f.start + 1000 ? 1 : 0;
        }
        EXPECT_LE(startsWithinASecond, 3) << "from " << f.start;
    }
    // Every beep is shown by a flash that starts with it or within the spacing.
    for (const int beep : beeps) {
        bool shown = false;
        for (const Flash& f : flashes) {
            shown = shown || (f.start <= beep + 340 && f.end > beep);
        }
        EXPECT_TRUE(shown) << "beep at " << beep;
    }
    // And nothing after the beeps stop but the flash already due.
    EXPECT_LT(flashes.back().start, beeps.back() + 340);
}

TEST(VisualBell, NextChangeNamesEachEdgeOfTheFlashes) {
    VisualBell bell;
    EXPECT_EQ(bell.nextChange(at(0)), std::nullopt);
    bell.ring(at(0));
    bell.ring(at(100));
    std::vector<int> edges;
    for (auto t = bell.nextChange(at(0)); t; t = bell.nextChange(*t)) {
        edges.push_back(static_cast<int>((*t - origin) / milliseconds(1)));
    }
    EXPECT_EQ(edges, (std::vector<int>{150, 340, 490}));
    EXPECT_FALSE(bell.lit(at(490)));
}

} // namespace
} // namespace zq
