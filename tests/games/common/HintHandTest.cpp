// The hint hand on a plain board: when it plays, that a finger goes through it, that it asks
// for frames only while it moves, and that it stays whole on the canvas wherever it points.
#include <algorithm>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "games/common/HintHand.h"
#include "shell/Selection.h"
#include "shell/UiKit.h"
#include "support/UiScene.h"

namespace {

using namespace engine;
using zintaro::common::HintHand;
using zintaro::common::HintMove;

constexpr float kDt = 1.0f / 60.0f;

bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }

class HintHandTest : public ::testing::Test {
protected:
    void TearDown() override { zintaro::Selection::difficulty = 2; }

    // A board with one button at target, and the hand showing moves at the difficulty.
    HintHand& build(int difficulty, Vec2 window = {1280, 720}) {
        EngineOptions options;
        options.windowSize = window;
        engine_.emplace(options);
        engine_->frame(kDt);
        GameObject* canvas = Canvas::create("Canvas");
        RectTransform* box = testsupport::uiBox("Target", canvas, target, {120, 120});
        box->gameObject().addComponent<Image>();
        box->gameObject().addComponent<Button>()->addListener([this] { ++clicks; });
        zintaro::Selection::difficulty = difficulty;
        hand_ = zintaro::common::showFirstMove([this] { return move; });
        engine_->frame(kDt);
        return *hand_;
    }
    Engine& engine() { return *engine_; }
    GameObject* picture() { return &hand_->hand->gameObject(); }
    bool shownPart(const char* name) { return shown(hand_->gameObject().find(name)); }

    Vec2 target{400, 300};
    std::optional<HintMove> move = HintMove{{{400, 300}}};
    int clicks = 0;
    std::optional<Engine> engine_;
    HintHand* hand_ = nullptr;
};

TEST_F(HintHandTest, AtTheYoungestAgeItPlaysAtOnceAndAFingerGoesThroughItToTheBoard) {
    HintHand& hand = build(1);
    EXPECT_TRUE(hand.showing());
    engine().advance(0.5f, kDt); // in, and pressing
    EXPECT_NEAR(hand.fingertip().x, target.x, 14);
    EXPECT_NEAR(hand.fingertip().y, target.y, 14);
    EXPECT_EQ(clicks, 0) << "it presses nothing";
    engine().tap(hand.fingertip());
    EXPECT_EQ(clicks, 1) << "the child's tap reaches the button under the hand";
    EXPECT_FALSE(hand.showing());
    EXPECT_FALSE(picture()->activeSelf());
}

TEST_F(HintHandTest, ComesBackAfterTheIdleTimeThatAUsefulTapStartsAgain) {
    HintHand& hand = build(3);
    engine().advance(HintHand::kIdleSeconds - 0.5f, kDt);
    EXPECT_FALSE(hand.showing()) << "older children first get the idle time";
    HintHand::usefulTap();
    engine().advance(HintHand::kIdleSeconds - 0.5f, kDt);
    EXPECT_FALSE(hand.showing());
    engine().advance(0.6f, kDt);
    EXPECT_TRUE(hand.showing());

    // With no move to show (between rounds) it steps aside and comes back once there is one.
    move.reset();
    engine().frame(kDt);
    EXPECT_FALSE(hand.showing());
    move = HintMove{{target}};
    engine().advance(0.3f, kDt);
    EXPECT_TRUE(hand.showing());
}

TEST_F(HintHandTest, AsksForFramesOnlyWhileItMoves) {
    HintHand& hand = build(3);
    engine().advance(2.0f, kDt);
    const Runtime& runtime = engine().runtime();
    EXPECT_FALSE(runtime.demand().isAnimating()) << "waiting keeps no frame busy";
    EXPECT_NEAR(runtime.demand().nextChange() - runtime.realtime(), HintHand::kIdleSeconds - 2.0f, 0.05f)
        << "it names the moment it is due";
    engine().advance(HintHand::kIdleSeconds - 1.9f, kDt);
    ASSERT_TRUE(hand.showing());
    // While it shows it is posed a few dozen times a second, and not at all while it rests.
    float longest = 0, shortest = 1;
    int busy = 0; // frames that ask for the next at once (a part shown starts in the next)
    for (int i = 0; i < 120; ++i) {
        engine().frame(1.0f / 60);
        if (runtime.demand().isAnimating()) {
            ++busy;
            continue;
        }
        const float wait = static_cast<float>(runtime.demand().nextChange() - runtime.realtime());
        longest = std::max(longest, wait);
        shortest = std::min(shortest, wait);
    }
    EXPECT_LE(busy, 12);
    EXPECT_LE(shortest, 0.05f + 1e-4f);
    EXPECT_GE(longest, 0.15f) << "a rest asks for no frame until it ends";

    // Left alone it settles like the app's decorations, rests for the idle time and comes back.
    engine().advance(zintaro::ui::kDecorationSeconds + 3.0f, kDt);
    EXPECT_FALSE(hand.showing());
    EXPECT_FALSE(runtime.demand().isAnimating());
    engine().advance(HintHand::kIdleSeconds, kDt);
    EXPECT_TRUE(hand.showing());

    // With nothing to show at its time it asks again a few times a second, not every frame.
    engine().tap(Vec2{1200, 650});
    move.reset();
    engine().advance(HintHand::kIdleSeconds + 0.5f, kDt);
    EXPECT_FALSE(runtime.demand().isAnimating());
    EXPECT_GT(runtime.demand().nextChange() - runtime.realtime(), 0.05);
}

TEST_F(HintHandTest, APressWaitsForItsMomentAndADragCarriesItsCopy) {
    bool now = false;
    move->pressWhen = [&now] { return now; };
    HintHand& hand = build(1);
    engine().advance(2.0f, kDt);
    EXPECT_TRUE(hand.showing());
    EXPECT_FALSE(shownPart("Ripple")) << "no press before its moment";
    now = true;
    engine().advance(0.1f, kDt);
    EXPECT_TRUE(shownPart("Ripple"));

    move = HintMove{{{300, 300}, {700, 300}}, true, {}, Pictures::get("ui:circle"), {80, 80}};
    engine().advance(0.05f, kDt);
    float furthest = 0;
    bool carried = false;
    for (float t = 0; t < 3.0f; t += kDt) {
        engine().frame(kDt);
        furthest = std::max(furthest, hand.fingertip().x);
        carried = carried || shownPart("Carried");
    }
    EXPECT_GT(furthest, 690) << "the drag goes the whole way";
    EXPECT_TRUE(carried);
}

// At every edge and corner of a landscape, a portrait and a wide window the hand turns so
// that it stays whole on the canvas with its fingertip on the point: the centre of the
// smallest control there (64 units), or the very edge, as near as the canvas lets.
TEST_F(HintHandTest, StaysWholeOnTheCanvasWhereverItPoints) {
    for (const Vec2 window : {Vec2{1280, 720}, Vec2{720, 1280}, Vec2{2520, 1080}}) {
        HintHand& hand = build(1, window);
        const Vec2 canvas = Canvas::size();
        constexpr float c = 32;
        for (const Vec2 p : {Vec2{c, c}, Vec2{canvas.x - c, c}, Vec2{c, canvas.y - c}, canvas - Vec2{c, c},
                             Vec2{canvas.x / 2, c}, Vec2{canvas.x / 2, canvas.y - c}, Vec2{c, canvas.y / 2},
                             Vec2{canvas.x - c, canvas.y / 2}, canvas / 2, Vec2{0, 0}, canvas}) {
            SCOPED_TRACE(testing::Message() << window.x << "x" << window.y << " at " << p.x << ", " << p.y);
            const bool edge = p == Vec2{0, 0} || p == canvas;
            move = HintMove{{p}};
            engine().tap(Vec2{canvas.x / 2, canvas.y / 2}); // gone, then back at once at +3
            hand.showAtStart = true;
            float nearest = 1e9f;
            for (float t = 0; t < 2.5f; t += kDt) {
                engine().frame(kDt);
                if (!hand.showing()) continue;
                const Rect r = testsupport::canvasRect(*picture()->getComponent<RectTransform>());
                ASSERT_GE(r.x, -0.5f);
                ASSERT_GE(r.y, -0.5f);
                ASSERT_LE(r.x + r.w, canvas.x + 0.5f);
                ASSERT_LE(r.y + r.h, canvas.y + 0.5f);
                nearest = std::min(nearest, (hand.fingertip() - p).length());
            }
            EXPECT_LT(nearest, edge ? 50.0f : 3.0f) << "the fingertip reaches the point";
        }
    }
}

} // namespace
