// Tweens on the wall clock: easing, landing, reuse, loops, removal, the position modes, and
// the view width beside them.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Utilities.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "support/UiScene.h"

namespace engine {
namespace {

// Gives each test an engine, a canvas with one box at 100, 100, and a wall clock that stands still
// until the test moves it.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        // The lambda reads the member through this, so changing now is enough to move the time the
        // tweens see.
        WallClock::setSource([this] { return now; });
        canvas = Canvas::create("Canvas");
        box = &testsupport::uiBox("Box", canvas, {100, 100}, {50, 50})->gameObject();
    }
    // The source captured this, so it is taken out before the fixture's members go away.
    ~TweenTest() override { WallClock::setSource({}); }

    // One frame at a wall-clock time in milliseconds.
    void frameAt(double ms) {
        // The clock is set before the frame runs, so the tweens see the new time. Calls written as
        // frameAt(now + n) add up: + 500 and then + 400 stand at 900 ms after the start.
        now = ms;
        engine.frame();
    }
    float x() const { return box->transform().localPosition().x; }

    double now = 1'000'000;
    Engine engine;
    GameObject* canvas = nullptr;
    GameObject* box = nullptr;
};

// The expected values can be worked out by hand: CubicOut at 0.25 is 1 - 0.75³ = 0.578125, and
// InOut at 0.25 is 0.25² × (3 - 2 × 0.25) = 0.15625. Back is exact only at its two ends.
TEST(Easing, ValuesOfTheCurves) {
    struct Case {
        Ease style;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.0f, 0.0f},   {Ease::Linear, 0.5f, 0.5f},    {Ease::Linear, 1.0f, 1.0f},
        {Ease::CubicIn, 0.5f, 0.125f}, {Ease::CubicIn, 0.25f, 0.015625f}, {Ease::CubicIn, 1.0f, 1.0f},
        {Ease::CubicOut, 0.5f, 0.875f}, {Ease::CubicOut, 0.25f, 0.578125f}, {Ease::CubicOut, 0.0f, 0.0f},
        {Ease::In, 0.5f, 0.25f},      {Ease::Out, 0.5f, 0.75f},      {Ease::InOut, 0.25f, 0.15625f},
        {Ease::InOut, 1.0f, 1.0f},    {Ease::Back, 0.0f, 0.0f},      {Ease::Back, 1.0f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ease(c.style, c.t), c.expected) << static_cast<int>(c.style) << " " << c.t;
    EXPECT_GT(ease(Ease::Back, 0.8f), 1.0f); // the overshoot
}

TEST_F(TweenTest, LandsExactlyOnItsEndValueAndTheCallbackSeesIt) {
    float seen = -1;
    int calls = 0;
    Tween::positionX(*box, Ease::CubicOut, 0, 200, 1000, true)->setFinishCallback([&](GameObject& o) {
        seen = o.transform().localPosition().x;
        ++calls;
    });
    frameAt(now); // the clock starts on the first run
    EXPECT_FLOAT_EQ(x(), 0);
    frameAt(now + 500);
    EXPECT_FLOAT_EQ(x(), 175); // seven eighths of the way
    // At 900 ms CubicOut has covered 1 - 0.1³ = 0.999 of the way, about 199.8, so the tween must
    // not have landed yet.
    frameAt(now + 400);
    EXPECT_LT(x(), 200);
    // 1000.1 ms is just past the end, yet the value must be exactly 200. In the same frame the
    // callback runs with the final position already in place, and the tween is no longer found by
    // get.
    frameAt(now + 100.1);
    EXPECT_FLOAT_EQ(x(), 200);
    EXPECT_FLOAT_EQ(seen, 200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tween::get(box, TweenType::PositionX), nullptr);
    frameAt(now + 1000);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ARepeatedRequestTakesTheNewValuesButKeepsTheClock) {
    int calls = 0;
    Tween* first = Tween::positionX(*box, Ease::Linear, 0, 100, 1000, true);
    first->setFinishCallback([&](GameObject&) { ++calls; });
    frameAt(now);
    // Read only after the first frame, because that frame starts the clock.
    const double end = first->endTime();
    frameAt(now + 500);
    EXPECT_FLOAT_EQ(x(), 50);
    // The same object and tween type give back the running tween. At 750 ms the new range
    // therefore yields 200 + 0.75 × 200 = 350, not a fresh start from 200.
    Tween* again = Tween::positionX(*box, Ease::Linear, 200, 400, 1000, true);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->endTime(), end);
    frameAt(now + 250); // three quarters of the old clock
    EXPECT_FLOAT_EQ(x(), 350);
    frameAt(end);
    EXPECT_FLOAT_EQ(x(), 400);
    EXPECT_EQ(calls, 1); // the callback survived the reuse
}

// Each run lasts 1000 ms and ends with a callback: 0 to 1, then 1 back to 0, then forward again,
// so 2250 ms is a quarter into the third run. Times are counted from start here, not from the last
// frame.
TEST_F(TweenTest, AReverseLoopGoesThereAndBackWithACallbackEveryRun) {
    int calls = 0;
    Tween::positionX(*box, Ease::Linear, 0, 1, 1000, true, LoopType::Reverse)->setFinishCallback(
        [&](GameObject&) { ++calls; });
    const double start = now;
    frameAt(start);
    frameAt(start + 500);
    EXPECT_FLOAT_EQ(x(), 0.5f);
    frameAt(start + 1000);
    EXPECT_FLOAT_EQ(x(), 1);
    EXPECT_EQ(calls, 1);
    frameAt(start + 1500);
    EXPECT_FLOAT_EQ(x(), 0.5f);
    frameAt(start + 2000);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_EQ(calls, 2);
    frameAt(start + 2250);
    EXPECT_FLOAT_EQ(x(), 0.25f);
}

TEST_F(TweenTest, AResetLoopJumpsBackToTheStart) {
    Tween::scaleX(*box, Ease::Linear, 1, 2, 100, LoopType::Reset);
    frameAt(now);
    frameAt(now + 100);
    // The frame that completes a run already shows the start value 1, not the end value 2. Half a
    // run later the scale is 1.5.
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 1);
    frameAt(now + 50);
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 1.5f);
}

TEST_F(TweenTest, RemoveAllStopsEveryAnimationWhereItStands) {
    Tween::positionX(*box, Ease::Linear, 0, 100, 1000, true);
    Tween::scaleY(*box, Ease::Linear, 1, 3, 1000);
    frameAt(now);
    frameAt(now + 500);
    // Both tweens are halfway, at 50 and 2, and those values must survive the removal. The tweens
    // are gone from get at once, without another frame.
    Tween::removeAll(box);
    EXPECT_EQ(Tween::get(box, TweenType::PositionX), nullptr);
    frameAt(now + 1000);
    EXPECT_FLOAT_EQ(x(), 50);
    EXPECT_FLOAT_EQ(box->transform().localScale().y, 2);
    // A new request after a removal makes a fresh tween with a clock of its own.
    Tween* fresh = Tween::positionX(*box, Ease::Linear, 50, 60, 100, true);
    frameAt(now);
    frameAt(now + 100);
    EXPECT_FLOAT_EQ(x(), 60);
    // The pointer is still used right after the frame that finished the tween; isDestroyed tells
    // that it has ended.
    EXPECT_TRUE(fresh->isDestroyed());
}

// The same child is moved in three ways, one after the other. Each tween finishes before the next
// begins, and each result is read from the property that its mode writes.
TEST_F(TweenTest, PositionsMoveLocallyAnchoredOrInTheWorld) {
    GameObject* parent = &testsupport::uiBox("Parent", canvas, {400, 300}, {200, 200})->gameObject();
    GameObject* child = &testsupport::uiBox("Child", parent, {0, 0}, {20, 20})->gameObject();
    Tween::positionX(*child, Ease::Linear, 0, 10, 100, true);
    frameAt(now);
    frameAt(now + 100);
    EXPECT_FLOAT_EQ(child->transform().localPosition().x, 10);

    // The mode is switched before the tween's first frame, so every step goes to the anchored
    // position.
    Tween::positionY(*child, Ease::Linear, 0, 30, 100)->setUseAnchoredPosition(true);
    frameAt(now);
    frameAt(now + 100);
    EXPECT_FLOAT_EQ(child->getComponent<RectTransform>()->anchoredPosition.y, 30);

    // Without the local flag the values are world coordinates, although the child sits inside a
    // parent. Halfway, x has risen from 500 to 550 and y has dropped from 500 to 450.
    Tween::position(*child, Ease::Linear, {500, 500}, {600, 400}, 100);
    frameAt(now);
    frameAt(now + 50);
    EXPECT_FLOAT_EQ(child->transform().position().x, 550);
    EXPECT_FLOAT_EQ(child->transform().position().y, 450);
    frameAt(now + 50);
    EXPECT_FLOAT_EQ(child->transform().position().x, 600); // the layout keeps the tween's move
}

// Tweens of different kinds run side by side on one box without replacing each other. All last 100
// ms and are read at 50, so each value is the middle of its range: width 50 to 150 gives 100,
// pivot 0.5 to 1 gives 0.75.
TEST_F(TweenTest, ColoursAlphaSizesAndPivots) {
    auto* image = box->addComponent<Image>();
    auto* group = box->addComponent<CanvasGroup>();
    auto* rt = box->getComponent<RectTransform>();
    Tween::colour(*image, Ease::Linear, Color::black(), Color::white(), 100);
    Tween::groupAlpha(*group, Ease::Linear, 1, 0, 100);
    Tween::rectWidth(*rt, Ease::Linear, 50, 150, 100);
    Tween::pivotY(*rt, Ease::Linear, 0.5f, 1, 100);
    Tween::rotateZ(*box, Ease::Linear, 0, 90, 100);
    GameObject* sprite = GameObject::create("Sprite");
    auto* renderer = sprite->addComponent<SpriteRenderer>();
    Tween::colour(*renderer, Ease::Linear, Color::red(), Color::green(), 100);
    frameAt(now);
    frameAt(now + 50);
    EXPECT_FLOAT_EQ(image->color.r, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(rt->size().x, 100);
    EXPECT_FLOAT_EQ(rt->pivot.y, 0.75f);
    EXPECT_FLOAT_EQ(box->transform().rotation(), 45);
    EXPECT_FLOAT_EQ(renderer->color.g, 0.5f);
}

TEST_F(TweenTest, RotationAboutAPointTurnsTheWholeAngle) {
    // The box starts 100 to the right of the turning point, so a quarter turn must bring it to 100
    // above, at (100, 200).
    box->transform().setPosition({200, 100, 0});
    Tween* turn = Tween::rotateAround(*box, Ease::CubicIn, Vec3{100, 100, 0}, 90, 100);
    // Only a rotation tween accepts this call. Here it returns a tween; on the scale tween at the
    // end of the test it returns null.
    EXPECT_NE(turn->tweenRotationPoint(Ease::Linear, {100, 100, 0}, {100, 100, 0}, 100), nullptr);
    EXPECT_EQ(Tween::get(box, TweenType::PositionX), nullptr);
    frameAt(now);
    frameAt(now + 60);
    // This frame is at 160 ms, well past the end. The uneven steps must still add up to 90 degrees
    // and no more.
    frameAt(now + 100);
    EXPECT_NEAR(box->transform().position().x, 100, 1e-3f);
    EXPECT_NEAR(box->transform().position().y, 200, 1e-3f);
    EXPECT_NEAR(box->transform().rotation(), 90, 1e-3f);

    Tween* notARotation = Tween::scaleX(*box, Ease::Linear, 1, 2, 100);
    EXPECT_EQ(notARotation->tweenRotationPoint(Ease::Linear, {}, {}, 100), nullptr);
}

// With the time scale at 0, only the wall clock can move the tween. The delay counts from the
// first frame: 100 ms is still inside it, 250 ms is 50 ms into the 100 ms move, and 300 ms is its
// end.
TEST_F(TweenTest, RunsOnTheWallClockAfterItsDelayWhateverTheTimeScale) {
    engine.runtime().setTimeScale(0);
    Tween::positionX(*box, Ease::Linear, 0, 100, 100, true)->setDelay(200);
    frameAt(now);
    frameAt(now + 100);
    EXPECT_FLOAT_EQ(x(), 100); // untouched during the delay (the box starts at 100)
    frameAt(now + 150);
    EXPECT_FLOAT_EQ(x(), 50);
    frameAt(now + 50);
    EXPECT_FLOAT_EQ(x(), 100);
}

// One object goes away while its tween is running, the other inside its own finish callback. Only
// the second may count a call, so the total is 1 even though the frames run to 150 ms, past both
// ends.
TEST_F(TweenTest, AnObjectDestroyedMidTweenEndsItSilently) {
    int calls = 0;
    GameObject* other = &testsupport::uiBox("Other", canvas, {0, 0}, {10, 10})->gameObject();
    Tween::positionX(*other, Ease::Linear, 0, 1, 100)->setFinishCallback([&](GameObject&) { ++calls; });
    // A callback that destroys its own object at once is safe too.
    Tween::positionX(*box, Ease::Linear, 0, 1, 100)->setFinishCallback([&](GameObject& o) {
        ++calls;
        GameObject::destroyImmediate(&o);
    });
    frameAt(now);
    GameObject::destroy(other);
    frameAt(now + 50);
    frameAt(now + 100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GameObject::findGlobal("Canvas/Box"), nullptr);
}

TEST_F(TweenTest, ATweenMovesThePhysicsBodyOfItsObject) {
    auto* body = box->addComponent<Body>();
    // Without gravity the tween is the only thing meant to move the body.
    body->gravityScale = 0;
    box->addComponent<CircleShape>()->radius = 10;
    frameAt(now);
    Tween::positionX(*box, Ease::Linear, 100, 500, 500);
    // The first of these eleven frames starts the clock, so the last one is exactly 500 ms into
    // the tween.
    for (int i = 0; i <= 10; ++i) frameAt(now + 50);
    frameAt(now + 100);
    EXPECT_FLOAT_EQ(box->transform().position().x, 500);
    // Simulated time runs on while now stands still, and the finished tween no longer holds the
    // object in place.
    engine.advance(0.5f);
    EXPECT_NEAR(box->transform().position().x, 500, 0.5f); // the body went along and stays
}

// Without a camera the width is 0. With one, the view is twice the orthographic size high, here
// 10, and the window's aspect makes that about 17.78 wide.
TEST(Utilities, WorldWidthIsTheMainCamerasView) {
    Engine engine; // 1280 × 720
    EXPECT_EQ(utilities::worldWidth(), 0);
    GameObject* cam = GameObject::create("Camera");
    cam->addComponent<Camera>()->orthographicSize = 5;
    EXPECT_NEAR(utilities::worldWidth(), 10 * 1280.0f / 720.0f, 1e-4f);
}

} // namespace
} // namespace engine
