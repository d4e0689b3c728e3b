// Physics on scene objects: a ball pulled by a target joint against walls and through triggers,
// at several frame rates, with handlers that change the scene in the middle of a contact list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/PhysicsDemo.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/UiScene.h"

namespace engine {
namespace {

using testsupport::uiBox;

// Counts the trigger contacts of its object and may run an action on each begin.
class Counter : public Behaviour<Counter>, public TriggerListener {
public:
    int begins = 0, ends = 0;
    std::vector<std::string> others;
    std::function<void(Shape& other)> onBegin;
    void onTriggerBegin(Shape&, Shape& other) override {
        ++begins;
        others.push_back(other.gameObject().name());
        if (onBegin) onBegin(other);
    }
    void onTriggerEnd(Shape&, Shape&) override { ++ends; }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        canvas = Canvas::create("Canvas");
        engine.runtime().registerScene("Other", [] { Canvas::create("OtherCanvas"); });
    }

    // A solid wall or trigger area, centred at `at` in canvas units.
    BoxShape* box(const std::string& name, Vec2 at, Vec2 size, bool trigger = false, GameObject* parent = nullptr) {
        GameObject& o = uiBox(name, parent ? parent : canvas, at, size)->gameObject();
        auto* s = o.addComponent<BoxShape>();
        s->size = size;
        s->isTrigger = trigger;
        return s;
    }

    // A ball of radius 15 under a strong target joint, no gravity.
    GameObject* ball(Vec2 at, float maxForce = 1e6f) {
        GameObject& o = uiBox("Ball", canvas, at, {30, 30})->gameObject();
        auto* b = o.addComponent<Body>();
        b->gravityScale = 0;
        b->bullet = true;
        o.addComponent<CircleShape>()->radius = 15;
        joint = o.addComponent<TargetJoint>();
        joint->maxForce = maxForce;
        return &o;
    }

    static Vec2 at(const GameObject* o) { return o->transform().position().xy(); }

    Engine engine;
    GameObject* canvas = nullptr;
    TargetJoint* joint = nullptr;
};

TEST_F(PhysicsTest, TargetJointReachesAFreeTargetAndStopsAtASolidWall) {
    GameObject* b = ball({200, 360});
    engine.frame();
    joint->setTarget({600, 360});
    engine.advance(2.0f);
    EXPECT_NEAR(at(b).x, 600, 1.0f);
    EXPECT_NEAR(at(b).y, 360, 1.0f);

    box("Wall", {800, 360}, {5, 400});
    joint->setTarget({1000, 360});
    engine.advance(2.0f);
    EXPECT_LT(at(b).x, 800 - 2.5f - 14.0f); // the ball's edge rests against the wall's face
    EXPECT_GT(at(b).x, 800 - 2.5f - 17.0f);
}

class PhysicsRateTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(PhysicsRateTest, AFlungBallNeverCrossesAThinWall) {
    const float dt = 1.0f / GetParam();
    box("Wall", {640, 360}, {5, 700});
    GameObject* b = ball({500, 360}, 1e8f);
    engine.frame(dt);
    // The target jumps across the board and back every few frames, as a flick of the finger would.
    for (int i = 0; i < 12; ++i) {
        joint->setTarget(i % 2 == 0 ? Vec2{1260, 360.0f + 30.0f * i} : Vec2{20, 360});
        for (int f = 0; f < 10; ++f) {
            engine.frame(dt);
            ASSERT_LT(at(b).x, 640 - 2.5f) << "frame " << f << " of jump " << i;
        }
    }
}

TEST_P(PhysicsRateTest, TheBallMovesTheSameAtEveryFrameRate) {
    GameObject* b = ball({200, 360}, 20000);
    engine.frame(1.0f / 60.0f);
    joint->setTarget({900, 500});
    engine.advance(0.5f, 1.0f / GetParam());
    // The 60 Hz run is the reference; a fixed tick makes the others land on the same path.
    Engine reference;
    GameObject* c = Canvas::create("Ref");
    GameObject& r = uiBox("Ball", c, {200, 360}, {30, 30})->gameObject();
    r.addComponent<Body>()->gravityScale = 0;
    r.addComponent<CircleShape>()->radius = 15;
    auto* j = r.addComponent<TargetJoint>();
    j->maxForce = 20000;
    reference.frame(1.0f / 60.0f);
    j->setTarget({900, 500});
    reference.advance(0.5f, 1.0f / 60.0f);
    EXPECT_NEAR(at(b).x, at(&r).x, 12.0f); // at most one tick apart
    EXPECT_NEAR(at(b).y, at(&r).y, 12.0f);
    EXPECT_GT(at(b).x, 300);
}

INSTANTIATE_TEST_SUITE_P(Rates, PhysicsRateTest, ::testing::Values(30.0f, 60.0f, 144.0f));

// A ball flung at a far target: with a speed limit a tick carries it at most the limit plus what
// one tick's pull adds (two ticks make a 60 Hz frame), so it touches every one of a row of trigger
// strips much thinner than itself; without one the same fling is far faster.
TEST_F(PhysicsTest, ASpeedLimitHoldsAFlungBallSoItCrossesEveryThinTrigger) {
    std::vector<Counter*> strips;
    for (int i = 0; i < 20; ++i)
        strips.push_back(box("Strip" + std::to_string(i), {200.0f + 40.0f * i, 360}, {3, 200}, true)
                             ->gameObject()
                             .addComponent<Counter>());
    constexpr float kForce = 60000, kLimit = 1200, kTick = 1.0f / 120;
    auto fastestFrame = [&](float limit) {
        GameObject* b = ball({100, 360}, kForce);
        b->getComponent<Body>()->maxSpeed = limit;
        engine.frame();
        joint->setTarget({1250, 360});
        float fastest = 0;
        for (int f = 0; f < 90; ++f) {
            const float x = at(b).x;
            engine.frame();
            fastest = std::max(fastest, at(b).x - x);
        }
        GameObject::destroyImmediate(b);
        return fastest;
    };
    const float limited = fastestFrame(kLimit);
    EXPECT_LE(limited, 2 * (kLimit + kForce * kTick) * kTick * 1.01f);
    EXPECT_GT(limited, 2 * kLimit * kTick * 0.9f);
    for (const Counter* c : strips) EXPECT_EQ(c->begins, 1) << c->gameObject().name();
    EXPECT_GT(fastestFrame(0), 3 * limited);
}

TEST_F(PhysicsTest, ATriggerReportsOneBeginAndOneEndPerPass) {
    auto* gate = box("Gate", {640, 360}, {40, 300}, true)->gameObject().addComponent<Counter>();
    GameObject* b = ball({400, 360}, 20000);
    auto* ballSide = b->addComponent<Counter>();
    engine.frame();
    joint->setTarget({900, 360});
    engine.advance(1.5f);
    EXPECT_EQ(gate->begins, 1);
    EXPECT_EQ(gate->ends, 1);
    EXPECT_EQ(ballSide->begins, 1); // both sides hear it
    joint->setTarget({400, 360});
    engine.advance(1.5f);
    EXPECT_EQ(gate->begins, 2);
    EXPECT_EQ(gate->ends, 2);
    EXPECT_EQ(gate->others, (std::vector<std::string>{"Ball", "Ball"}));
}

TEST_F(PhysicsTest, HandlersMayDestroyCopyOrLoadInTheMiddleOfAContactList) {
    // Three overlapping trigger areas under the ball: all begin in the same step.
    std::vector<Counter*> counters;
    for (int i = 0; i < 3; ++i)
        counters.push_back(box("Pad" + std::to_string(i), {640, 360}, {80, 80}, true)->gameObject().addComponent<Counter>());
    GameObject* b = ball({640, 360});
    int copies = 0;
    counters[0]->onBegin = [&](Shape& other) {
        // Destroys the other object at once, and a later listener's object too.
        GameObject::destroyImmediate(&other.gameObject());
        GameObject::destroyImmediate(&counters[2]->gameObject());
        GameObject::instantiate(counters[1]->gameObject(), canvas);
        ++copies;
    };
    engine.frame();
    EXPECT_EQ(counters[0]->begins, 1);
    EXPECT_EQ(counters[1]->begins, 0); // its other shape is gone: nothing delivered
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(GameObject::findGlobal("Canvas/Ball"), nullptr);
    (void)b;

    // A new ball over the pads; this time the first handler loads another scene at once.
    counters[0]->onBegin = [&](Shape&) { engine.runtime().loadSceneNow("Other"); };
    ball({640, 360});
    engine.frame();
    engine.frame();
    EXPECT_EQ(engine.runtime().activeSceneName(), "Other");
    EXPECT_EQ(engine.physics().shapes().size(), 0u);
    EXPECT_EQ(engine.physics().bodyCount(), 0u);
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesBodies) {
    GameObject& o = uiBox("Crate", canvas, {300, 300}, {40, 40})->gameObject();
    auto* body = o.addComponent<Body>();
    body->gravityScale = 0;
    body->setVelocity({100, 0});
    o.addComponent<BoxShape>()->size = {40, 40};
    engine.frame();
    engine.runtime().setTimeScale(0);
    const Vec2 frozen = at(&o);
    engine.advance(1.0f);
    EXPECT_EQ(at(&o), frozen);
    engine.runtime().setTimeScale(1);
    engine.advance(1.0f);
    EXPECT_NEAR(at(&o).x, frozen.x + 100, 2.0f);
    EXPECT_NEAR(body->velocity().x, 100, 0.5f);
}

TEST_F(PhysicsTest, CopiesGetBodiesAndShapesOfTheirOwnThatCollideAtOnce) {
    BoxShape* wall = box("Wall", {500, 360}, {5, 400});
    GameObject* b = ball({300, 360}, 20000);
    engine.frame();
    // The copy's wall stands in the ball's way from its first frame.
    GameObject* copy = GameObject::instantiate(wall->gameObject(), canvas);
    copy->getComponent<RectTransform>()->setAnchoredPosition({400, 360});
    joint->setTarget({700, 360});
    engine.advance(1.5f);
    EXPECT_LT(at(b).x, 400 - 2.5f - 14.0f);

    // A copied ball moves on its own body: pushing it leaves the original where it is.
    GameObject* twin = GameObject::instantiate(*b, canvas);
    twin->getComponent<RectTransform>()->setAnchoredPosition({300, 100});
    twin->getComponent<TargetJoint>()->setTarget({200, 100});
    const Vec2 before = at(b);
    engine.advance(1.0f);
    EXPECT_NEAR(at(twin).x, 200, 2.0f);
    EXPECT_NEAR(at(b).x, before.x, 1.0f);
    EXPECT_EQ(engine.physics().bodyCount(), 2u);
}

TEST_F(PhysicsTest, ADisabledShapeNeitherCollidesNorTriggers) {
    BoxShape* wall = box("Wall", {500, 360}, {5, 400});
    BoxShape* pad = box("Pad", {450, 360}, {40, 400}, true);
    auto* counter = pad->gameObject().addComponent<Counter>();
    wall->setEnabled(false);
    pad->setEnabled(false);
    GameObject* b = ball({300, 360}, 20000);
    engine.frame();
    joint->setTarget({700, 360});
    engine.advance(1.5f);
    EXPECT_NEAR(at(b).x, 700, 2.0f);
    EXPECT_EQ(counter->begins, 0);

    // Enabled again, each works on its own.
    pad->setEnabled(true);
    joint->setTarget({300, 360});
    engine.advance(1.5f);
    EXPECT_NEAR(at(b).x, 300, 2.0f);
    EXPECT_EQ(counter->begins, 1);
    wall->setEnabled(true);
    joint->setTarget({700, 360});
    engine.advance(1.5f);
    EXPECT_LT(at(b).x, 500);
}

TEST_F(PhysicsTest, ObjectsMovedByCodeCarryTheirBodiesAndLayoutLeavesDynamicOnesAlone) {
    GameObject* b = ball({300, 360}, 20000);
    engine.frame();
    b->transform().setPosition({800, 200, 0}); // a teleport by code
    joint->setTarget({800, 200});
    engine.advance(0.5f);
    EXPECT_NEAR(at(b).x, 800, 1.0f);
    EXPECT_NEAR(at(b).y, 200, 1.0f);

    // A shape without a body of its own rides on its parent's body.
    GameObject& cart = uiBox("Cart", canvas, {300, 100}, {60, 20})->gameObject();
    cart.addComponent<Body>()->type = BodyType::Kinematic;
    BoxShape* bumper = box("Bumper", {0, 0}, {20, 20}, false, &cart);
    engine.frame();
    EXPECT_EQ(bumper->attachedBody(), cart.getComponent<Body>());
    cart.getComponent<Body>()->setVelocity({100, 0});
    engine.advance(1.0f);
    EXPECT_NEAR(at(&cart).x, 400, 2.0f);

    // The window changes: layout re-places the anchored cart's rectangle, not the dynamic ball.
    const Vec2 ballBefore = at(b);
    engine.setWindowSize({1600, 720});
    engine.advance(0.2f);
    EXPECT_NEAR(at(b).x, ballBefore.x, 1.0f);
}

TEST_F(PhysicsTest, BoundsAndPointQueries) {
    BoxShape* turned = box("Turned", {400, 300}, {100, 20});
    turned->transform().setLocalRotation(90);
    GameObject& o = uiBox("Round", canvas, {600, 300}, {10, 10})->gameObject();
    o.transform().setLocalScale(2);
    auto* round = o.addComponent<CircleShape>();
    round->radius = 10;
    round->offset = {5, 0};
    engine.frame();

    const Rect r = turned->bounds();
    EXPECT_NEAR(r.x, 390, 1e-3f);
    EXPECT_NEAR(r.w, 20, 1e-3f);
    EXPECT_NEAR(r.h, 100, 1e-3f);
    EXPECT_NEAR(round->bounds().center().x, 610, 1e-3f);
    EXPECT_NEAR(round->bounds().w, 40, 1e-2f);

    EXPECT_EQ(engine.physics().shapesAt({400, 345}), std::vector<Shape*>{turned});
    EXPECT_TRUE(engine.physics().shapesAt({445, 300}).empty());
    EXPECT_EQ(engine.physics().shapesAt({628, 300}), std::vector<Shape*>{round});
    EXPECT_TRUE(engine.physics().shapesAt({588, 300}).empty());
}

TEST_F(PhysicsTest, TheDebugOverlayOutlinesEveryShape) {
    box("Wall", {500, 360}, {5, 400});
    ball({300, 360});
    engine.frame();
    int edges = 0;
    setPhysicsDebug(true);
    drawPhysicsDebug(engine.physics(), [&](Vec2, Vec2, Color) { ++edges; });
    DrawList with;
    with.build(engine.runtime());
    setPhysicsDebug(false);
    DrawList without;
    without.build(engine.runtime());
    EXPECT_EQ(edges, 4 + 24);
    EXPECT_EQ(with.triangleCount(), without.triangleCount() + 2 * static_cast<std::size_t>(edges));
}

TEST(PhysicsDemoTest, DraggingTheBallLightsTheSquaresItCrosses) {
    Engine engine;
    engine.runtime().registerScene(kPhysicsDemoScene, buildPhysicsDemoScene, false);
    engine.runtime().loadSceneNow(kPhysicsDemoScene);
    engine.frame();
    const Vec2 start = engine.centreOf(GameObject::findGlobal("PhysicsDemo/Ball")).value();
    engine.pointerDown(start);
    engine.frame();
    // Along the middle row, through its pads, to the other side.
    for (int i = 1; i <= 30; ++i) {
        engine.pointerMove({start.x + 30.0f * i, start.y + 180});
        engine.frame();
    }
    engine.advance(1.0f);
    engine.pointerUp({start.x + 900, start.y + 180});
    engine.frame();
    const GameObject* pad = GameObject::findGlobal("PhysicsDemo/Pads/Pad0_1");
    ASSERT_NE(pad, nullptr);
    EXPECT_NE(pad->getComponent<Image>()->color, Color::rgba8(70, 80, 110));
}

} // namespace
} // namespace engine
