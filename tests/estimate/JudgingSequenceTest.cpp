#include "estimate/JudgingSequence.h"

#include "estimate/ArrowSweep.h"
#include "model/PreparedExamples.h"
#include "support/ChartScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zq {
namespace {

using test::ChartScene;
using test::pixelAt;

class RecordingEvents : public NoPupilEvents {
  public:
    void estimateChecked(const EstimateCheck& check) override { checks.push_back(check); }
    std::vector<EstimateCheck> checks;
};

// A chart with its estimation state, as the main cycle holds it.
struct Judging {
    Judging(std::string_view script, std::array<float, 10> frequencies, EstimateTarget target,
            int passNumber = 1)
        : scene(script, frequencies, target), target(target), passNumber(passNumber) {}

    Estimation estimation() {
        const float value = target == EstimateTarget::Mean ? scene.stats.mean : scene.stats.median;
        return Estimation{scene.machine, scene.lesson, scene.font, scene.arrow,
                          scene.table,   scene.stats,  tiles,      chartSave,
                          events,        target,       passNumber, value};
    }

    // Sweeps, then judges until an estimate is accepted; returns the column.
    float run() {
        float arrowColumn = sweepArrow(scene.machine, scene.lesson, scene.font, scene.arrow);
        judgeUntilAccepted(estimation(), arrowColumn);
        return arrowColumn;
    }

    ChartScene scene;
    EstimateTarget target;
    int passNumber;
    AreaTiles tiles = buildAreaTiles();
    ChartSaveBuffer chartSave{};
    RecordingEvents events;
};

void expectCheck(const EstimateCheck& check, int pass, EstimateTarget target, float column,
                 float value, bool accepted) {
    EXPECT_EQ(check.pass, pass);
    EXPECT_EQ(check.target, target);
    EXPECT_EQ(check.arrowColumn, column);
    EXPECT_EQ(check.estimate, (column - 28) / 24);
    EXPECT_FLOAT_EQ(check.value, value);
    EXPECT_EQ(check.accepted, accepted);
}

// The rows of the beam's left and right ends: its cyan pixels inside the frame.
std::pair<int, int> beamEndRows(const Machine& m) {
    int leftX = 999;
    int rightX = -1;
    std::pair<int, int> rows{-1, -1};
    for (int y = 1; y <= 55; ++y) {
        for (int x = 1; x <= 87; ++x) {
            if (pixelAt(m, x, y) == 1) {
                if (x < leftX) {
                    leftX = x;
                    rows.first = y;
                }
                if (x > rightX) {
                    rightX = x;
                    rows.second = y;
                }
            }
        }
    }
    return rows;
}

const std::array<float, 10> example12 = preparedExamples[11]; // 1, 2, ..., 10

// The typical case from the sweep on: the mean 7 of example 12, first stopped
// at 190 (6.75), then moved six pixels right to 196 (7.00) and accepted.
TEST(RoadOfATypicalCase, FirstEstimateLeansRightThenSixMovesRightAreAccepted) {
    Judging j("idle:137 space  space  right right right right right right home  space", example12,
              EstimateTarget::Mean);
    ASSERT_EQ(j.scene.stats.mean, 7);
    float arrowColumn = sweepArrow(j.scene.machine, j.scene.lesson, j.scene.font, j.scene.arrow);
    EXPECT_EQ(arrowColumn, 190);
    EXPECT_TRUE(test::readoutShows(j.scene.machine, j.scene.font, "6.75"));

    judgeUntilAccepted(j.estimation(), arrowColumn);

    EXPECT_EQ(arrowColumn, 196);
    EXPECT_TRUE(test::readoutShows(j.scene.machine, j.scene.font, "7.00"));
    EXPECT_TRUE(test::arrowShownAt(j.scene.machine, 196));
    EXPECT_TRUE(j.scene.scriptFinished());
    ASSERT_EQ(j.events.checks.size(), 2u);
    expectCheck(j.events.checks[0], 1, EstimateTarget::Mean, 190, 7, false);
    expectCheck(j.events.checks[1], 1, EstimateTarget::Mean, 196, 7, true);
}

TEST(RoadOfATypicalCase, TheFirstBalanceLeansToTheRightAndIsNotLevel) {
    // The script ends while the first balance waits for the space bar.
    Judging j("idle:137 space", example12, EstimateTarget::Mean);
    EXPECT_THROW(j.run(), ScriptEnded);
    const auto [left, right] = beamEndRows(j.scene.machine);
    EXPECT_GT(right, left) << "the right end is lower, on the side of the mean";
}

TEST(RoadOfATypicalCase, AfterTheFirstCheckTheHintLineIsShown) {
    Judging j("idle:137 space  space", example12, EstimateTarget::Mean);
    EXPECT_THROW(j.run(), ScriptEnded);
    EXPECT_EQ(pixelAt(j.scene.machine, 20, 191), 2);  // "F9,F10 = Acabar"
    EXPECT_EQ(pixelAt(j.scene.machine, 100, 195), 3); // the tip of the left arrow
}

TEST(RoadOfATypicalCase, TheSecondBalanceIsLevel) {
    Judging j("idle:137 space  space  right right right right right right home", example12,
              EstimateTarget::Mean);
    EXPECT_THROW(j.run(), ScriptEnded);
    EXPECT_EQ(beamEndRows(j.scene.machine), std::pair(34, 34));
    // The hint line was cleared before the balance was drawn: only the prompt
    // of the space bar, from x 120, is on the bottom band.
    EXPECT_EQ(test::pixelsOf(j.scene.machine, 0, 191, 119, 199), std::vector<int>(120 * 9, 0));
}

// A check is reported as soon as it is judged: a lesson that ends while the
// balance or the vessels show it (here the script's end) has it already.
TEST(RoadOfATypicalCase, EachCheckIsReportedBeforeItIsShown) {
    struct Stop {
        EstimateTarget target;
        const char* script;
        std::size_t checks;
    };
    for (const Stop& stop :
         {Stop{EstimateTarget::Mean, "idle:137 space", 1},
          Stop{EstimateTarget::Median, "idle:137 space", 1},
          Stop{EstimateTarget::Median, "idle:137 space space", 1},
          Stop{EstimateTarget::Mean,
               "idle:137 space  space  right right right right right right home", 2}}) {
        Judging j(stop.script, example12, stop.target);
        EXPECT_THROW(j.run(), ScriptEnded) << stop.script;
        ASSERT_EQ(j.events.checks.size(), stop.checks) << stop.script;
        const EstimateCheck& last = j.events.checks.back();
        EXPECT_EQ(last.target, stop.target);
        EXPECT_EQ(last.accepted, stop.checks == 2) << stop.script;
    }
}

struct RepeatCase {
    std::array<float, 10> frequencies;
    EstimateTarget target;
    const char* script;
};

class HomeAtTheSamePlace : public testing::TestWithParam<RepeatCase> {};

TEST_P(HomeAtTheSamePlace, RepeatsTheSameVerdict) {
    const RepeatCase& c = GetParam();
    Judging j(c.script, c.frequencies, c.target, 2);
    EXPECT_EQ(j.run(), 160);
    EXPECT_TRUE(j.scene.scriptFinished());
    const float value = c.target == EstimateTarget::Mean ? 5.5f : j.scene.stats.median;
    ASSERT_EQ(j.events.checks.size(), 3u);
    expectCheck(j.events.checks[0], 2, c.target, 158, value, false);
    expectCheck(j.events.checks[1], 2, c.target, 158, value, false);
    expectCheck(j.events.checks[2], 2, c.target, 160, value, true);
}

INSTANTIATE_TEST_SUITE_P(
    BothTargets, HomeAtTheSamePlace,
    testing::Values(
        // The balance waits for one space bar, the vessels for two.
        RepeatCase{{1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                   EstimateTarget::Mean,
                   "idle:105 space  space  home  space  right right home  space"},
        RepeatCase{{2, 4, 6, 8, 10, 10, 8, 6, 4, 2},
                   EstimateTarget::Median,
                   "idle:105 space  space space  home  space space  right right home  space "
                   "space"}));

} // namespace
} // namespace zq
