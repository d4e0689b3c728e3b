#include <algorithm>

#include "games/common/CardSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "games/common/NotNow.h"
#include "games/memory2/Memory2Game.h"

namespace cardtest {
namespace {

using namespace engine;
using zintaro::memory2::Memory2Game;

class Memory2Scene : public CardScene {
protected:
    Memory2Game& start(int difficulty, unsigned long long seed = 5) {
        load("Game10_Memory2", difficulty, seed);
        return game();
    }
    Memory2Game& game() { return controller<Memory2Game>("Game10_Memory2"); }
    GameObject* tile(int i) { return game().boardCards[static_cast<size_t>(i)]; }
    int tiles() { return static_cast<int>(game().boardCards.size()); }
    std::vector<int> lit() {
        std::vector<int> out;
        for (int i = 0; i < tiles(); ++i)
            if (game().marks()[i]) out.push_back(i);
        return out;
    }
    int white() {
        for (int i = 0; i < tiles(); ++i)
            if (!game().marks()[i] && game().isCovered(i)) return i;
        return -1;
    }
    // Waits, as the child does, until the tiles are covered and the timer runs.
    void untilPlaying() {
        for (int i = 0; i < 400 && game().gameStopped; ++i) advance(0.05f);
        ASSERT_FALSE(game().gameStopped);
    }
    void uncoverLit() {
        for (int i : lit())
            if (game().isCovered(i)) tap(tile(i));
    }
    float marker() { return game().overallMeter->fillAmount(); }
};

// Help for 3 s, the highlight for 3 s (behind the blocking layer), the covering for 2.25 s with
// two whooshes, then the round timer runs. Taps before that are ignored.
TEST_F(Memory2Scene, ARoundShowsHelpThenTheHighlightThenCoversTheTiles) {
    start(2);
    EXPECT_EQ(tiles(), 20);
    EXPECT_TRUE(shown(game().helpLayer));
    EXPECT_FALSE(shown(tile(0)));
    engine().tap(Vec2{640, 300});
    advance(3.05f);
    EXPECT_FALSE(shown(game().helpLayer));
    EXPECT_TRUE(shown(game().touchBlocker));
    const auto on = lit();
    EXPECT_GE(on.size(), 4u);
    EXPECT_LE(on.size(), 5u);
    for (int i = 0; i < tiles(); ++i) {
        EXPECT_TRUE(shown(tile(i)));
        EXPECT_FALSE(game().isCovered(i));
        EXPECT_EQ(tile(i)->getComponent<Image>()->color, game().marks()[i] ? game().highlightColor : Color::white());
    }
    forget();
    tap(tile(on[0])); // the blocking layer takes it
    EXPECT_EQ(game().pairsFound, 0);
    EXPECT_EQ(audio().oneShots(), (std::vector<engine::PlayedSound>{{"notnow", zintaro::common::kNotNowVolume}})); // only the "not now"

    advance(3.0f); // covering
    EXPECT_TRUE(shown(game().loadingLayer));
    EXPECT_FALSE(shown(game().touchBlocker));
    EXPECT_EQ(heard("whoosh"), 1);
    for (int i = 0; i < tiles(); ++i) EXPECT_TRUE(game().isCovered(i));
    tap(tile(on[0]));
    EXPECT_EQ(heard("tap"), 0);
    EXPECT_TRUE(game().isCovered(on[0]));
    advance(1.0f);
    EXPECT_EQ(heard("whoosh"), 2);
    advance(1.0f);
    EXPECT_TRUE(game().gameStopped);
    EXPECT_TRUE(shown(game().loadingLayer));
    EXPECT_FALSE(shown(game().turnCue)) << "not the child's turn while the tiles are being covered";
    advance(0.15f);
    EXPECT_FALSE(shown(game().loadingLayer));
    EXPECT_FALSE(game().gameStopped);
    // Now it is the child's turn, and the board says so until the first tap.
    EXPECT_TRUE(shown(game().turnCue));
    advance(5.0f);
    EXPECT_TRUE(shown(game().turnCue));
    EXPECT_NEAR(game().roundMeter->fillAmount(), 20.0f / 25, 0.01f);
    tap(tile(on[0]));
    EXPECT_FALSE(shown(game().turnCue));
}

// A wrong tap costs 5 s everywhere and 0.03 of the overall meter below the top difficulty; an
// While the highlight is on view the blocking layer lies over every tile, also after the window
// changed shape, so no tap reaches a tile's button; once the tiles are covered taps reach them.
TEST_F(Memory2Scene, TheBlockingLayerTakesTapsWhileTheHighlightIsOnView) {
    start(3);
    int clicks = 0;
    for (int i = 0; i < tiles(); ++i) tile(i)->getComponent<Button>()->addListener([&clicks] { ++clicks; });
    advance(3.5f);
    ASSERT_TRUE(shown(game().touchBlocker));
    for (Vec2 window : {Vec2{1280, 720}, Vec2{720, 1280}, Vec2{2560, 720}}) {
        SCOPED_TRACE(testing::Message() << "window " << window.x << "x" << window.y);
        resizeWindow(window);
        for (int i : {0, tiles() - 1, lit()[0]}) {
            const auto centre = engine().centreOf(tile(i));
            ASSERT_TRUE(centre);
            const auto hit = engine().ui().raycast(*centre);
            ASSERT_TRUE(hit);
            EXPECT_EQ(&hit.graphic->gameObject(), game().touchBlocker) << i;
            tap(tile(i));
        }
        EXPECT_EQ(clicks, 0);
    }
    untilPlaying();
    EXPECT_FALSE(shown(game().touchBlocker));
    tap(tile(lit()[0]));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(game().pairsFound, 1);
}

// uncovered tile takes no more taps.
TEST_F(Memory2Scene, WrongTapsCostTimeAndBelowTheTopDifficultyMeter) {
    for (auto [difficulty, penalty] : {std::pair{1, 0.03f}, {2, 0.03f}, {3, 0.0f}}) {
        SCOPED_TRACE(difficulty);
        start(difficulty);
        untilPlaying();
        uncoverLit(); // a clean first round puts 0.3 on the meter
        untilPlaying();
        ASSERT_NEAR(marker(), 0.3f, 1e-4f);
        const int w = white();
        const float before = game().timeLeft;
        forget();
        tap(tile(w));
        EXPECT_NEAR(game().timeLeft, before - 5, 0.1f);
        EXPECT_NEAR(marker(), 0.3f - penalty, 1e-4f);
        EXPECT_EQ(heard("tap"), 1);
        EXPECT_EQ(heard("wrong"), 1);
        EXPECT_FALSE(game().isCovered(w));
        forget();
        tap(tile(w));
        EXPECT_EQ(audio().oneShots(), (std::vector<engine::PlayedSound>{{"notnow", zintaro::common::kNotNowVolume}})); // only the "not now"
        EXPECT_NEAR(marker(), 0.3f - penalty, 1e-4f);
    }
}

// Running out of time loses the round without touching the overall meter; the board clears
// after 1 s and the next round's highlight follows after 2 s. A wrong tap in the last seconds
// runs the clock out at once.
TEST_F(Memory2Scene, TimeRunningOutLosesTheRound) {
    start(1);
    untilPlaying();
    tap(tile(lit()[0]));
    advance(25.0f);
    EXPECT_EQ(heard("lose"), 1);
    EXPECT_TRUE(game().gameStopped);
    EXPECT_FLOAT_EQ(marker(), 0);
    advance(1.05f);
    EXPECT_FALSE(shown(tile(0)));
    advance(1.0f);
    EXPECT_TRUE(shown(game().touchBlocker));
    EXPECT_EQ(game().pairsFound, 0);
    EXPECT_FLOAT_EQ(game().roundMeter->fillAmount(), 1);

    untilPlaying();
    advance(21.0f);
    forget();
    tap(tile(white()));
    advance(0.05f);
    EXPECT_EQ(heard("lose"), 1);
    EXPECT_TRUE(game().gameStopped);
}

// Finding the last lit tile plays the round's chime and starts the transfer: one step of 0.25 s
// per tenth left on the round meter (at least one), then +0.3 on the overall meter; taps during
// the transfer are ignored; the next round follows.
TEST_F(Memory2Scene, AWonRoundTransfersOneStepPerTenthLeft) {
    start(1);
    untilPlaying();
    uncoverLit();
    EXPECT_TRUE(game().gameStopped);
    EXPECT_EQ(heard("correct"), 1);
    EXPECT_EQ(heard("pop"), static_cast<int>(lit().size()));
    const int steps = 9; // under a second into the round: 0.9.. of the meter left
    forget();
    tap(tile(white()));
    EXPECT_EQ(audio().oneShots(), (std::vector<engine::PlayedSound>{{"notnow", zintaro::common::kNotNowVolume}})); // only the "not now"
    advance(0.25f * steps - 0.1f);
    EXPECT_FLOAT_EQ(marker(), 0);
    advance(0.2f);
    EXPECT_NEAR(marker(), 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(game().roundMeter->fillAmount(), 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(game().progressStars[i]->activeSelf(), i < steps) << i;
    advance(2.1f);
    EXPECT_TRUE(shown(game().touchBlocker));

    // Almost out of time: one step all the same.
    untilPlaying();
    advance(24.8f);
    uncoverLit();
    ASSERT_EQ(heard("lose"), 0);
    advance(0.3f);
    EXPECT_NEAR(marker(), 0.6f, 1e-4f);
    EXPECT_TRUE(game().progressStars[0]->activeSelf());
    EXPECT_FALSE(game().progressStars[1]->activeSelf());
}

// The whole game at the youngest difficulty, by taps only: four clean rounds fill the overall
// meter; the completion sound plays and the overlay follows 3 s later.
TEST_F(Memory2Scene, FourCleanRoundsWinTheGame) {
    start(1);
    for (int round = 0; round < 4; ++round) {
        untilPlaying();
        uncoverLit();
    }
    for (int i = 0; i < 100 && heard("unlock") == 0; ++i) advance(0.05f); // the last transfer
    EXPECT_EQ(heard("unlock"), 1);
    EXPECT_FLOAT_EQ(marker(), 1);
    EXPECT_TRUE(game().gameStopped);
    expectOverlayAfter(game().winLayer, 3.0f);
}

} // namespace
} // namespace cardtest
