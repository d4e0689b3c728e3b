#include <cmath>

#include "games/common/CardSceneFixture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "shell/GameScene.h"
#include "games/concentration/ConcentrationGame.h"
#include "shell/TouchScript.h"

namespace cardtest {
namespace {

using namespace engine;
using zintaro::concentration::ConcentrationGame;

class ConcentrationScene : public CardScene {
protected:
    ConcentrationGame& start(int difficulty, unsigned long long seed = 3) {
        load("Game3_Concentration", difficulty, seed);
        frame(); // the first pass's clock has started
        return game();
    }
    ConcentrationGame& game() { return controller<ConcentrationGame>("Game3_Concentration"); }
    float meter() { return game().overallMeter->fillAmount(); }
    void frame(float dt = 1.0f / 60) { engine().frame(dt); }

    // Runs frames up to the one in which the ball of this pass is at x, and taps anywhere in it.
    void tapWhenBallAt(float x, Vec2 where = {200, 600}) {
        const Tween* pass = Tween::get(game().ball, TweenType::PositionX);
        ASSERT_NE(pass, nullptr);
        const double at = pass->startTime() + (x - ConcentrationGame::kStartX) /
                                                  (ConcentrationGame::kEndX - ConcentrationGame::kStartX) * pass->duration();
        ASSERT_GT(at, nowMs());
        while (at - nowMs() > 20) frame();
        engine().pointerDown(where);
        frame(static_cast<float>((at - nowMs()) / 1000)); // the ball moves to x, then the touch arrives
        engine().pointerUp(where);
        frame();
    }
    // Waits until the next pass has begun (taps are taken, the ball comes from the left).
    void untilNextPass() {
        for (int i = 0; i < 1200 && (game().gameStopped || game().ballX() > 0); ++i) frame();
        ASSERT_FALSE(game().gameStopped);
        ASSERT_LT(game().ballX(), 0);
    }
};

// The points of a tap by where the ball is when it lands, and what the child sees and hears:
// the ball stops there, the pipe turns see-through, after 1.5 s a chime (or the "uh-oh") with
// one star per point (or a cloud), after 2.5 s the points go to the meter, and at 3.5 s the next
// pass starts with the pipe opaque again.
TEST_F(ConcentrationScene, ATapScoresByTheBallsDistanceToTheTarget) {
    struct Row { float x; int points; } rows[] = {
        {356.3f, 4}, {354.2f, 4}, {358.7f, 4}, {359.3f, 3}, {340.4f, 3}, {370.6f, 3}, {339.6f, 2},
        {310.5f, 2}, {400.6f, 2}, {401.2f, 1}, {281.3f, 1}, {433.7f, 1}, {280.7f, 0}, {434.2f, 0},
        {-200.0f, 0}, {600.0f, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "x " << row.x);
        start(1);
        tapWhenBallAt(row.x);
        EXPECT_TRUE(game().gameStopped);
        EXPECT_NEAR(game().ballX(), row.x, 0.05f);
        EXPECT_EQ(game().lastPoints(), row.points);
        EXPECT_EQ(heard("tap"), 1);
        EXPECT_TRUE(game().pipeAnimation->enabled());
        advance(0.5f);
        EXPECT_NEAR(game().ballX(), row.x, 0.05f); // stopped where the tap found it
        EXPECT_LT(game().pipeRawImage->color.a, 0.9f);
        advance(1.1f);
        EXPECT_EQ(heard("correct"), row.points > 0 ? 1 : 0);
        EXPECT_EQ(heard("wrong"), row.points > 0 ? 0 : 1);
        ASSERT_TRUE(shown(game().pointsView));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(game().pointsView->find("Punto" + std::to_string(i))), i < row.points);
        EXPECT_EQ(shown(game().pointsView->find("Cero")), row.points == 0);
        EXPECT_FLOAT_EQ(meter(), 0);
        advance(1.0f);
        EXPECT_NEAR(meter(), row.points * 0.13f, 1e-5f);
        EXPECT_EQ(heard("pop"), row.points > 0 ? 1 : 0);
        EXPECT_TRUE(game().gameStopped);
        advance(1.0f);
        EXPECT_FALSE(game().gameStopped);
        EXPECT_FALSE(game().pipeAnimation->enabled());
        EXPECT_EQ(game().pipeRawImage->color, Color::white());
        EXPECT_FALSE(shown(game().pointsView));
        EXPECT_LT(game().ballX(), -400); // a new pass, from the left
    }
}

// A tap while the ball rests at the end of its pass scores nothing; every pass takes 3 to 10 s
// and the next follows a whole number of seconds after it began.
TEST_F(ConcentrationScene, TheBallRestsAfterItsPassThenStartsANewOne) {
    start(2, 11);
    const Tween* pass = Tween::get(game().ball, TweenType::PositionX);
    ASSERT_NE(pass, nullptr);
    const float seconds = pass->duration() / 1000;
    EXPECT_GE(seconds, 3.0f);
    EXPECT_LE(seconds, 10.0f);
    const float rest = std::floor(seconds) + 1 - seconds;
    advance(seconds + rest / 2);
    EXPECT_FLOAT_EQ(game().ballX(), ConcentrationGame::kEndX);
    engine().tap(Vec2{640, 360});
    EXPECT_EQ(game().lastPoints(), 0);
    EXPECT_FLOAT_EQ(game().ballX(), ConcentrationGame::kEndX);
}

// The pipe's width follows the difficulty; at every difficulty and window shape the pipe, the
// target and the ball's approach to it are on screen, and the ball leaves at the right.
TEST_F(ConcentrationScene, ThePipeAndTheTargetAreInViewOnEveryWindow) {
    for (auto [difficulty, scale] : {std::pair{1, 0.6f}, {2, 1.0f}, {3, 1.5f}}) {
        for (Vec2 window : {Vec2{1280, 720}, Vec2{720, 1280}, Vec2{960, 720}, Vec2{2560, 720}}) {
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", window " << window.x << "x" << window.y);
            load("Game3_Concentration", difficulty, 3, 1, window);
            frame();
            EXPECT_FLOAT_EQ(game().pipeRawImage->gameObject().transform().localScale().x, scale);
            const Vec2 canvas = Canvas::size();
            for (const char* part : {"Tubo", "Diana", "Flecha"}) {
                const Rect r = rectOf(GameObject::findGlobal(std::string("Canvas/Board/Pista/") + part));
                EXPECT_GE(r.x, -0.5f) << part;
                EXPECT_LE(r.x + r.w, canvas.x + 0.5f) << part;
                EXPECT_GE(r.y, 0) << part;
                EXPECT_LE(r.y + r.h, canvas.y - zintaro::kTopBand) << part;
            }
            Tween::removeAll(game().ball); // where a pass ends
            game().ball->getComponent<RectTransform>()->setAnchoredPosition({ConcentrationGame::kEndX, 0});
            frame();
            const Rect ball = rectOf(game().ball); // of the rolled square: the disc is its inner circle
            const float radius = ConcentrationGame::kBallRadius *
                                 GameObject::findGlobal("Canvas/Board/Pista")->transform().localScale().x;
            EXPECT_GE(radius, 25) << "a ball the child can follow";
            EXPECT_GE(ball.x + ball.w / 2 - radius, canvas.x - 0.5f) << "resting beyond the right edge";
        }
    }
}

// The hint shows as the ball nears the target (for 2 s) while the meter is empty, also during
// the scoring of a tap that stopped the ball there; after the first point it never shows again.
TEST_F(ConcentrationScene, TheHintShowsAsTheBallNearsUntilTheFirstPoint) {
    start(1);
    const Tween* pass = Tween::get(game().ball, TweenType::PositionX);
    ASSERT_NE(pass, nullptr);
    while (game().ballX() < 270) frame();
    EXPECT_FALSE(shown(game().helpLayer));
    while (game().ballX() < 277) frame();
    frame();
    EXPECT_TRUE(shown(game().helpLayer));
    advance(2.1f);
    EXPECT_FALSE(shown(game().helpLayer));

    untilNextPass();
    tapWhenBallAt(285); // 1 point, with the ball resting by the hint's window
    EXPECT_TRUE(shown(game().helpLayer));
    advance(2.1f);
    EXPECT_TRUE(shown(game().helpLayer)); // back at once: the meter is still empty
    advance(0.5f);
    ASSERT_NEAR(meter(), 0.13f, 1e-5f);
    advance(1.5f);
    EXPECT_FALSE(shown(game().helpLayer));
    untilNextPass();
    while (game().ballX() < 300) frame();
    EXPECT_FALSE(shown(game().helpLayer));
}

// The whole game at the youngest difficulty by taps only: two taps right on the target fill
// the meter; a second finger during the scoring changes nothing; the overlay follows 1.5 s
// after the scoring, and the controller leaves the touch events when the scene goes.
TEST_F(ConcentrationScene, TwoTapsOnTheTargetWinTheGame) {
    start(1);
    tapWhenBallAt(ConcentrationGame::kTargetX + 0.5f);
    ASSERT_EQ(game().lastPoints(), 4);
    advance(1.0f);
    engine().tap(Vec2{900, 200}, 1);
    EXPECT_EQ(heard("tap"), 1);
    advance(2.6f);
    EXPECT_NEAR(meter(), 0.52f, 1e-5f);
    untilNextPass();
    tapWhenBallAt(ConcentrationGame::kTargetX + 1.5f);
    ASSERT_EQ(game().lastPoints(), 4);
    advance(3.55f);
    EXPECT_FLOAT_EQ(meter(), 1);
    EXPECT_TRUE(game().gameStopped);
    expectOverlayAfter(game().winLayer, 1.5f);
    engine().tap(Vec2{640, 360});
    EXPECT_EQ(heard("tap"), 2);

    engine().runtime().loadSceneNow("Game12_Cup");
    engine().frame();
    EXPECT_EQ(zintaro::TouchScript::onTouchBegin.size(), 0u);
}

} // namespace
} // namespace cardtest
