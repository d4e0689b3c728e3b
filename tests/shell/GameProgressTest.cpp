// The metered games' progress model: shares kept within 0..1, the decreases Cups, Memory 2 and
// the picture games take, and the win line a hair below 1.
#include <gtest/gtest.h>

#include "shell/GameProgress.h"

using zintaro::GameProgress;

TEST(GameProgress, SharesStayWithinTheMeterAndTheWinLineSitsAHairBelowOne) {
    struct Case {
        const char* what;
        float start;
        float change;
        float overall;
        bool won;
    };
    // The last two cases close in on the win line from both sides: 0.9998 is still short of it and
    // 0.99995 is past it, so a changed line between them would show here.
    for (const Case c : {Case{"a gain", 0.5f, 0.2f, 0.7f, false},
                         Case{"a loss, as a wrong cup takes", 0.25f, -0.1f, 0.15f, false},
                         Case{"a loss below empty stops at 0", 0.05f, -0.1f, 0.0f, false},
                         Case{"a gain past full stops at 1", 0.95f, 0.2f, 1.0f, true},
                         Case{"short of the line", 0.9f, 0.0998f, 0.9998f, false},
                         Case{"past the line, short of 1", 0.9f, 0.09995f, 0.99995f, true}}) {
        GameProgress p(true, c.start);
        p.addOverall(c.change);
        // The share is read before settleWin, which raises a won 0.99995 to exactly 1; read
        // afterwards it would miss the expected value by 0.00005.
        EXPECT_NEAR(p.overall(), c.overall, 1e-6f) << c.what;
        EXPECT_EQ(p.won(), c.won) << c.what;
        EXPECT_EQ(p.settleWin(), c.won) << c.what;
        if (c.won) {
            EXPECT_EQ(p.overall(), 1.0f) << c.what << ": a win shows a full meter";
        }
    }
}

TEST(GameProgress, AmountsThatMakeOneOnPaperWin) {
    // None of these steps has an exact float value, so their sums may end slightly beside 1. The
    // check before each step also rules out an early win: 39 steps of 0.025 make 0.975.
    for (const auto& [step, count] : {std::pair{0.025f, 40}, {0.2f, 5}, {0.1f, 10}}) {
        GameProgress p(true);
        for (int i = 0; i < count; ++i) {
            EXPECT_FALSE(p.settleWin()) << step << " after " << i;
            p.addOverall(step);
        }
        EXPECT_TRUE(p.settleWin()) << step << " × " << count;
    }
}

TEST(GameProgress, TheRoundShareRunsDownAndIsZeroWithoutTimedRounds) {
    GameProgress timed(true);
    EXPECT_EQ(timed.round(), 1.0f);
    // Half the time left gives 0.5, and the loss of 0.1 leaves 0.4.
    timed.setRound(12.5f / 25.0f);
    timed.addRound(-0.1f);
    EXPECT_NEAR(timed.round(), 0.4f, 1e-6f);
    timed.setRound(-3.0f / 25.0f); // the timer ran past 0
    EXPECT_EQ(timed.round(), 0.0f);

    GameProgress untimed(false, 0.3f);
    // Without timed rounds both calls are ignored and leave the overall share at 0.3.
    untimed.setRound(1);
    untimed.addRound(0.5f);
    EXPECT_EQ(untimed.round(), 0.0f);
    EXPECT_NEAR(untimed.overall(), 0.3f, 1e-6f);
    EXPECT_EQ(GameProgress(false, 2.0f).overall(), 1.0f) << "a start past full is clamped";
}
