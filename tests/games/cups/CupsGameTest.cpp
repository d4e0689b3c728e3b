#include <algorithm>

#include "games/common/CardSceneFixture.h"
#include "engine/ui/Canvas.h"
#include "shell/GameScene.h"
#include "engine/ui/UiSystem.h"
#include "games/cups/CupsGame.h"

namespace cardtest {
namespace {

using namespace engine;
using zintaro::cups::CupsGame;

class CupsScene : public CardScene {
protected:
    CupsGame& start(int difficulty, unsigned long long seed = 4, Vec2 window = {1280, 720}) {
        load("Game12_Cup", difficulty, seed, 2, window);
        return game();
    }
    CupsGame& game() { return controller<CupsGame>("Game12_Cup"); }
    int cupCount() { return static_cast<int>(game().cups.size()); }
    GameObject* cup(int i) { return game().cups[static_cast<size_t>(i)]; }
    float cupX(int i) { return cup(i)->getComponent<RectTransform>()->anchoredPosition.x; }
    float liftOf(int i) { return cup(i)->find("Cup")->getComponent<RectTransform>()->anchoredPosition.y; }
    float overall() { return game().overallMeter->fillAmount(); }
    int wrongCup() { return (game().ballCup + 1) % cupCount(); }

    // Until the cups are released and the round timer runs.
    void untilChoosing() {
        for (int i = 0; i < 2400 && game().gameStopped; ++i) advance(1.0f / 60);
        ASSERT_FALSE(game().gameStopped);
    }
};

// The ball is shown under one cup (lifted 1 s after the set-up, put down 2 s later), then the
// cups swap: every swap changes the order and moves the cups between the fixed slots, the ball
// stays in its cup and goes with it, and every tap meanwhile lands on the cover, which answers
// with the "not now" answer and is ignored by the game. The number, length and pace of the swaps follow the
// difficulty.
TEST_F(CupsScene, TheBallStaysInItsCupThroughEverySwapAndTapsAreRefusedMeanwhile) {
    struct Case { int difficulty, swaps; float swapSeconds, pause; } cases[] = {{1, 5, 1.0f, 1.2f}, {3, 20, 0.3f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty);
        start(c.difficulty);
        advance(0.55f);
        const int ball = game().ballCup;
        EXPECT_TRUE(shown(game().dontTouch));
        for (int i = 0; i < cupCount(); ++i) EXPECT_EQ(shown(cup(i)->find("Ball")), i == ball);
        EXPECT_FLOAT_EQ(liftOf(ball), CupsGame::kDownY); // at rest, over the ball
        advance(1.55f);
        EXPECT_FLOAT_EQ(liftOf(ball), CupsGame::kLiftedY); // the child sees the ball
        advance(2.0f);
        EXPECT_FLOAT_EQ(liftOf(ball), CupsGame::kDownY);
        EXPECT_EQ(heard("flip"), 2);

        std::vector<int> before = game().cupsOrder;
        int swaps = 0, taps = 0;
        forget();
        for (int frame = 0; frame < 3000 && swaps < c.swaps; ++frame) {
            advance(1.0f / 60);
            if (game().cupsOrder == before) continue;
            ++swaps; // a swap started: the cups are on their way between the slots
            before = game().cupsOrder;
            EXPECT_EQ(heard("whoosh"), swaps);
            if (swaps % 4 == 1) {
                const int target = taps++ % cupCount();
                const auto centre = engine().centreOf(cup(target));
                ASSERT_TRUE(centre);
                const auto hit = engine().ui().raycast(*centre);
                ASSERT_TRUE(hit);
                EXPECT_EQ(&hit.graphic->gameObject(), game().dontTouch.get());
                tap(cup(target));
            }
            advance(c.swapSeconds + 0.05f);
            for (int i = 0; i < cupCount(); ++i)
                EXPECT_FLOAT_EQ(cupX(i), game().positions[static_cast<size_t>(game().slotOf(i))]) << "cup " << i;
            std::vector<int> slots = game().cupsOrder;
            std::sort(slots.begin(), slots.end());
            for (int i = 0; i < cupCount(); ++i) EXPECT_EQ(slots[static_cast<size_t>(i)], i);
            EXPECT_EQ(game().ballCup, ball);
            for (int i = 0; i < cupCount(); ++i) EXPECT_EQ(shown(cup(i)->find("Ball")), i == ball);
        }
        EXPECT_EQ(swaps, c.swaps);
        EXPECT_EQ(heard("notnow"), taps);
        EXPECT_EQ(heard("correct") + heard("wrong"), 0);
        EXPECT_TRUE(game().gameStopped);
        EXPECT_FLOAT_EQ(game().roundMeter->fillAmount(), 1); // the timer waits for the release
        advance(c.pause - c.swapSeconds);
        EXPECT_FALSE(game().gameStopped);
        EXPECT_FALSE(shown(game().dontTouch));
        EXPECT_TRUE(shown(game().choosePrompt));
    }
}

// With two cups every swap exchanges them; with more, a swap never leaves the order as it was.
TEST(CupsOrder, EverySwapChangesTheOrder) {
    engine::Random::seed(9);
    std::vector<int> two{0, 1}, three{0, 1, 2};
    for (int swap = 0; swap < 30; ++swap) {
        const std::vector<int> before = two;
        CupsGame::shuffleUntilDifferent(two, before);
        EXPECT_EQ(two, (std::vector<int>{before[1], before[0]}));
        const std::vector<int> before3 = three;
        CupsGame::shuffleUntilDifferent(three, before3);
        EXPECT_NE(three, before3);
    }
    std::vector<int> one{0};
    CupsGame::shuffleUntilDifferent(one, {0});
    EXPECT_EQ(one, std::vector<int>{0});
    engine::Random::setDraw({});
}

// A right cup lifts at once over the ball with the chime; the round meter's tenths go over as
// steps of 0.25 s, then +0.4 on the overall meter and the next round 2 s later. A wrong cup lifts
// over nothing with a cross and the "uh-oh", empties the round meter, costs 0.1 of the overall
// meter, shows the right cup after 1 s, and the next round follows 4 s later.
TEST_F(CupsScene, ARightCupFillsTheMeterAndAWrongOneCosts) {
    start(1);
    untilChoosing();
    const int right = game().ballCup;
    tap(cup(right));
    EXPECT_EQ(heard("correct"), 1);
    EXPECT_TRUE(game().gameStopped);
    EXPECT_FALSE(shown(game().choosePrompt));
    advance(0.55f);
    EXPECT_FLOAT_EQ(liftOf(right), CupsGame::kLiftedY);
    EXPECT_TRUE(shown(cup(right)->find("Ball")));
    tap(cup(wrongCup())); // ignored while the transfer runs
    EXPECT_EQ(heard("wrong"), 0);
    const int steps = 9; // a moment into the round: 0.99.. of the round meter left
    advance(0.25f * steps - 0.7f);
    EXPECT_FLOAT_EQ(overall(), 0);
    advance(0.2f);
    EXPECT_NEAR(overall(), 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(game().roundMeter->fillAmount(), 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(game().progressStars[i]->activeSelf(), i < steps) << i;
    advance(2.0f);
    EXPECT_FLOAT_EQ(liftOf(right), CupsGame::kDownY);
    EXPECT_FLOAT_EQ(game().roundMeter->fillAmount(), 1); // the next round's set-up

    untilChoosing();
    const int ball = game().ballCup, wrong = wrongCup();
    forget();
    advance(3.0f);
    ASSERT_NEAR(game().roundMeter->fillAmount(), 22.0f / 25, 0.01f);
    tap(cup(wrong));
    EXPECT_EQ(heard("wrong"), 1);
    EXPECT_EQ(heard("correct"), 0);
    EXPECT_FLOAT_EQ(game().roundMeter->fillAmount(), 0);
    EXPECT_NEAR(overall(), 0.3f, 1e-5f);
    EXPECT_TRUE(shown(cup(wrong)->find("Mal")));
    advance(0.55f);
    EXPECT_FLOAT_EQ(liftOf(wrong), CupsGame::kLiftedY);
    EXPECT_FLOAT_EQ(liftOf(ball), CupsGame::kDownY);
    advance(1.0f);
    EXPECT_FLOAT_EQ(liftOf(ball), CupsGame::kLiftedY); // here it was
    EXPECT_FLOAT_EQ(liftOf(wrong), CupsGame::kDownY);
    advance(1.0f);
    EXPECT_FLOAT_EQ(liftOf(ball), CupsGame::kDownY);
    advance(1.5f);
    EXPECT_FALSE(shown(game().dontTouch));
    advance(0.6f); // 4.5 s after the tap: the next round shows its ball
    EXPECT_TRUE(shown(game().dontTouch));
    EXPECT_FALSE(shown(cup(wrong)->find("Mal")));
}

// A wrong cup from an empty meter leaves it empty; time running out plays the "uh-oh" and
// starts a new round 2 s later without showing the ball.
TEST_F(CupsScene, AWrongCupNeverTakesTheMeterBelowEmptyAndTimeRunsOut) {
    start(2);
    untilChoosing();
    tap(cup(wrongCup()));
    EXPECT_FLOAT_EQ(overall(), 0);
    advance(4.0f);
    untilChoosing();
    forget();
    advance(25.05f);
    EXPECT_EQ(heard("wrong"), 1);
    EXPECT_TRUE(game().gameStopped);
    EXPECT_EQ(heard("flip"), 0);
    EXPECT_FLOAT_EQ(overall(), 0);
    advance(2.55f);
    EXPECT_TRUE(shown(game().dontTouch));
}

// The cups are tap targets of at least 64 canvas units, apart from one another and on screen,
// on every window shape, also with four cups.
TEST_F(CupsScene, TheCupsFitEveryWindow) {
    for (int difficulty : {1, 3}) {
        for (Vec2 window : {Vec2{1280, 720}, Vec2{720, 1280}, Vec2{960, 720}, Vec2{2560, 720}}) {
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", window " << window.x << "x" << window.y);
            start(difficulty, 4, window);
            advance(0.1f);
            const Vec2 canvas = Canvas::size();
            for (int i = 0; i < cupCount(); ++i) {
                const Rect r = rectOf(cup(i));
                EXPECT_GE(std::min(r.w, r.h), 64);
                EXPECT_GE(r.x, 0);
                EXPECT_GE(r.y, 0);
                EXPECT_LE(r.x + r.w, canvas.x);
                EXPECT_LE(r.y + r.h + 100, canvas.y - zintaro::kTopBand) << "room to lift it";
                for (int j = 0; j < i; ++j) {
                    const Rect o = rectOf(cup(j));
                    EXPECT_TRUE(r.x >= o.x + o.w || o.x >= r.x + r.w) << i << " overlaps " << j;
                }
            }
        }
    }
}

// The ball's cup rises from where it rests, frame by frame with no jump, and the "look well"
// pill above the table never covers it, with three cups and with four, at every window shape.
TEST_F(CupsScene, TheLiftStartsAtRestAndClearsTheLookPill) {
    for (int difficulty : {1, 3}) {
        for (Vec2 window : {Vec2{1280, 720}, Vec2{720, 1280}, Vec2{960, 720}, Vec2{2560, 720}, Vec2{1024, 600},
                            Vec2{2560, 1440}}) {
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", window " << window.x << "x" << window.y);
            start(difficulty, 4, window);
            advance(0.6f);
            const int ball = game().ballCup;
            ASSERT_NEAR(liftOf(ball), CupsGame::kDownY, 0.01f);
            float before = liftOf(ball), highest = before;
            for (int frame = 0; frame < 90; ++frame) {
                advance(1.0f / 60);
                const float now = liftOf(ball);
                EXPECT_LT(std::abs(now - before), 25.0f) << "a jump at frame " << frame;
                before = now;
                highest = std::max(highest, now);
            }
            EXPECT_NEAR(highest, CupsGame::kLiftedY, 0.5f);
            GameObject* look = GameObject::findGlobal("Canvas/Board/NoTocar/Mira");
            ASSERT_TRUE(shown(look));
            const Rect pill = rectOf(look), lifted = rectOf(cup(ball)->find("Cup"));
            EXPECT_LE(lifted.y + lifted.h, pill.y) << "the pill covers the lifted cup";
        }
    }
}

// The whole game at the youngest difficulty by taps only: three right cups win; the overlay
// follows 1.5 s after the last transfer.
TEST_F(CupsScene, ThreeRightCupsWinTheGame) {
    start(1);
    for (int round = 0; round < 3; ++round) {
        untilChoosing();
        tap(cup(game().ballCup));
    }
    for (int i = 0; i < 200 && overall() < 1; ++i) advance(0.05f);
    EXPECT_FLOAT_EQ(overall(), 1);
    EXPECT_TRUE(game().gameStopped);
    expectOverlayAfter(game().winLayer, 1.5f);
}

} // namespace
} // namespace cardtest
