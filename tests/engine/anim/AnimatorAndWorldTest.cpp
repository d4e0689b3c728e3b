/*
 * Drives an engine by hand in small time steps and checks the state left after each one, so every
 * expected number can be worked out from the keys and the time passed. The animator tests share a
 * fixture with two states, one that ends and one that loops. They follow values onto the object,
 * its children, its copies and UI objects, and check which frames are asked for. The later tests
 * build their own scenes for decorations, particles, the camera and sprite bounds. In each of them
 * the Engine is made before any object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "support/UiScene.h"

using namespace engine;

namespace {

// The fixture's keys at 0.1, 0.2 and 0.4 s are whole multiples of this step, so a test can land on
// a key.
constexpr float kDt = 0.05f;

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        card = GameObject::create("Card");
        face = GameObject::create("Face", card);
        anim = card->addComponent<Animator>();
        // A flip: the scale closes to 0 and opens again; the face shows from half way.
        AnimClip flip;
        flip.duration = 0.4f;
        // An empty path means the animator's own object and "Face" names a child. Active is a
        // switch: 0 hides the child and 1 shows it.
        flip.key(AnimProperty::ScaleX, {{0, 1}, {0.2f, 0}, {0.4f, 1}}, "", Ease::Linear)
            .key(AnimProperty::Active, {{0, 0}, {0.2f, 1}}, "Face");
        anim->addState("Flip", flip);
        AnimClip pulse;
        pulse.duration = 0.2f;
        pulse.loop = true;
        // The first and last keys are equal, so the value does not jump where one round meets the
        // next.
        pulse.key(AnimProperty::Scale, {{0, 1}, {0.1f, 2}, {0.2f, 1}}, "", Ease::Linear);
        anim->addState("Pulse", pulse);
    }
    float scaleX() const { return card->transform().localScale().x; }

    // As a member it exists before SetUp creates objects. The pointers below are not owned here.
    Engine engine;
    GameObject* card = nullptr;
    GameObject* face = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, AStatePlaysItsKeysOnItsObjectAndChildrenThenHoldsTheLastValues) {
    anim->play("Flip");
    EXPECT_EQ(anim->currentState(), "Flip");
    EXPECT_FALSE(face->activeSelf()); // the first key applies at once
    engine.frame(kDt * 2);            // 0.1 s: half way to closed
    EXPECT_NEAR(scaleX(), 0.5f, 1e-4f);
    EXPECT_FALSE(face->activeSelf());
    engine.frame(kDt * 2); // 0.2 s
    EXPECT_NEAR(scaleX(), 0, 1e-4f);
    EXPECT_TRUE(face->activeSelf());
    EXPECT_TRUE(anim->isPlaying());
    // This brings the total to 0.7 s, well past the clip's 0.4 s.
    engine.advance(0.5f, kDt);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(scaleX(), 1, 1e-4f);
    // Once ended, the values are the game's again.
    card->transform().setLocalScale(3);
    // If an ended state still wrote its last key, this frame would put the scale back to 1.
    engine.frame(kDt);
    EXPECT_FLOAT_EQ(scaleX(), 3);
}

TEST_F(AnimatorTest, ALoopWrapsAroundAndRestartsFromTheBeginningWhenPlayedAgain) {
    anim->play("Pulse");
    // 0.25 s less one round of 0.2 s leaves 0.05 s, half of the climb from 1 to 2, hence 1.5.
    engine.advance(0.25f, kDt); // 0.05 into the second round
    EXPECT_NEAR(scaleX(), 1.5f, 1e-3f);
    EXPECT_TRUE(anim->isPlaying());
    // Playing the current state again must rewind it. No frame runs before the checks, so play
    // itself has to write the first key.
    anim->play("Pulse");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0);
    EXPECT_NEAR(scaleX(), 1, 1e-4f);
}

TEST_F(AnimatorTest, AnAnimationAsksForFramesUntilItEndsAndADecorationSettles) {
    anim->play("Flip");
    engine.frame(kDt);
    EXPECT_TRUE(engine.runtime().demand().isAnimating());
    engine.advance(0.5f, kDt);
    EXPECT_FALSE(engine.runtime().demand().isAnimating()) << "an ended state asks for nothing";

    anim->states["Pulse"].loopFor = 0.5f; // settles at the end of its third round
    anim->play("Pulse");
    // Rounds end at 0.2, 0.4 and 0.6 s. The limit of 0.5 s falls inside the third, so the state
    // still plays at 0.45 s and has stopped by 0.65 s.
    engine.advance(0.45f, kDt);
    EXPECT_TRUE(anim->isPlaying());
    // A decoration names its next step instead of asking for every frame.
    EXPECT_FALSE(engine.runtime().demand().isAnimating());
    EXPECT_LE(engine.runtime().demand().nextChange() - engine.runtime().realtime(), kDt + 1e-6);
    engine.advance(0.2f, kDt);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(engine.runtime().demand().isAnimating());
    EXPECT_NEAR(scaleX(), 1, 1e-4f) << "at rest where a round ends";
}

// A slow bob moves about a pixel at a time, only on the ticks of a grid of real time that
// every decoration shares, and asks for no frame in between.
TEST(AnimatorDecoration, StepsAPixelAtATimeOnASharedGrid) {
    Engine engine;
    GameObject* canvas = Canvas::create("Canvas");
    RectTransform* sun = testsupport::uiBox("Sun", canvas, {400, 400}, {140, 140});
    RectTransform* cloud = testsupport::uiBox("Cloud", canvas, {800, 400}, {120, 96});
    // The periods differ, so the two bobs drift apart and only a common grid can keep their steps
    // on the same ticks.
    for (auto [rt, height, period] : {std::tuple{sun, 8.0f, 5.0f}, {cloud, 6.0f, 4.6f}}) {
        auto* anim = rt->gameObject().addComponent<Animator>();
        AnimClip bob;
        bob.duration = period;
        bob.loop = true;
        // Far longer than the 5 s simulated, so neither bob settles during the test.
        bob.loopFor = 100;
        // Position keys are absolute, so the bob has to be built around the resting height.
        const float y = rt->anchoredPosition.y;
        bob.key(AnimProperty::PositionY, {{0, y}, {period / 2, y + height}, {period, y}});
        anim->addState("Bob", bob);
        anim->play("Bob");
    }
    const float tick = 1.0f / Animator::kDecorationRate;
    float last = sun->anchoredPosition.y;
    int changes = 0;
    // 300 frames of 1/60 s make 5 s, one whole period of the sun.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        engine.frame(1.0f / 60);
        const Runtime& rt = engine.runtime();
        ASSERT_FALSE(rt.demand().isAnimating());
        const double due = rt.demand().nextChange();
        // A time on the grid multiplied by the rate is a whole number, so its distance from the
        // nearest integer must be close to zero.
        EXPECT_NEAR(due * Animator::kDecorationRate, std::round(due * Animator::kDecorationRate), 1e-3) << "on the grid";
        EXPECT_LE(due - rt.realtime(), 0.5 + tick);
        const float y = sun->anchoredPosition.y;
        // The comparison is exact on purpose: between steps the position must not change at all.
        if (y == last) continue;
        ++changes;
        EXPECT_LE(std::abs(y - last), 1.6f) << "at frame " << frame;
        last = y;
    }
    // Up 8 and down 8 in 5 s: about one step a pixel, far fewer than the 300 frames.
    EXPECT_GE(changes, 12);
    EXPECT_LE(changes, 30);
}

TEST_F(AnimatorTest, UnknownStatesAreLoggedAndResetAndDisableStopIt) {
    anim->play("Pulse");
    {
        LogCapture logs;
        anim->play("Nope");
        EXPECT_TRUE(logs.contains("Animator on 'Card' has no state 'Nope'"));
    }
    EXPECT_EQ(anim->currentState(), "Pulse");

    // A quarter of a round in, the scale is between keys, so a jump back to a key's value would
    // show in the checks below.
    engine.advance(0.05f, kDt);
    const float held = scaleX();
    anim->setEnabled(false);
    engine.advance(0.05f, kDt);
    EXPECT_FLOAT_EQ(scaleX(), held);
    anim->setEnabled(true);
    anim->reset();
    EXPECT_TRUE(anim->currentState().empty());
    EXPECT_FALSE(anim->isPlaying());
    engine.advance(0.05f, kDt);
    EXPECT_FLOAT_EQ(scaleX(), held); // reset leaves the values where they are
}

TEST_F(AnimatorTest, TheDefaultStatePlaysWhenTheObjectIsShownAndCopiesKeepTheirStates) {
    anim->defaultState = "Pulse";
    // The default state is taken up when the object becomes active, and the card already was when
    // the name was set, so it is hidden and shown again.
    card->setActive(false);
    card->setActive(true);
    EXPECT_EQ(anim->currentState(), "Pulse");

    GameObject* copy = GameObject::instantiate(*card);
    auto* copied = copy->getComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    copied->play("Flip");
    EXPECT_FALSE(copy->find("Face")->activeSelf()); // the copy's own child, not the template's
    EXPECT_TRUE(face->activeSelf());
}

TEST_F(AnimatorTest, UiObjectsAnimateTheirAnchoredPositionTintAndAlpha) {
    GameObject* canvas = Canvas::create("Canvas");
    Image* img = testsupport::uiImage("Star", canvas, {100, 100}, {50, 50});
    auto* a = img->gameObject().addComponent<Animator>();
    AnimClip clip;
    clip.duration = 1;
    // Half way, y is 200, green has gone from 1 to 0.5 and alpha is 0.75. The order of the tracks
    // matters, because the tint writes the colour that the alpha track then adjusts.
    clip.key(AnimProperty::PositionY, {{0, 100}, {1, 300}}, "", Ease::Linear)
        .tint({{0, Color::white()}, {1, Color::red()}})
        .key(AnimProperty::Alpha, {{0, 1}, {1, 0.5f}}, "", Ease::Linear);
    a->addState("Rise", clip);
    a->play("Rise");
    engine.advance(0.5f, kDt);
    EXPECT_NEAR(img->rectTransform()->anchoredPosition.y, 200, 1e-3f);
    EXPECT_NEAR(img->color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(img->color.a, 0.75f, 1e-3f); // the alpha track runs after the tint
}

// --- particles -------------------------------------------------------------------------------

TEST(Particles, BurstsStreamsAndFadesAway) {
    Engine engine;
    GameObject* o = GameObject::create("Confetti");
    o->transform().setPosition({300, 200, 0});
    auto* p = o->addComponent<ParticleEmitter>();
    // Equal ends of the range give every particle exactly 1 s, so the burst is whole at 0.5 s and
    // gone at 1.1 s.
    p->lifetime = {1, 1};
    p->emit(30);
    ASSERT_EQ(p->particles().size(), 30u);
    for (const auto& q : p->particles()) EXPECT_EQ(q.position, Vec2(300, 200));
    engine.advance(0.5f, kDt);
    EXPECT_EQ(p->particles().size(), 30u);
    EXPECT_LT(p->particles()[0].position.y, 200 + 600 * 0.5f); // gravity and drag hold them back
    engine.advance(0.6f, kDt);
    EXPECT_TRUE(p->particles().empty());

    p->loop = true;
    p->rate = 40;
    p->play();
    // Two seconds is twice the lifetime, so the count has levelled off at rate times lifetime, 40
    // × 1.
    engine.advance(2, kDt);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_NEAR(static_cast<float>(p->particles().size()), 40, 3); // one second of particles alive
    p->loop = false;
    p->stop();
    // Stopping ends the stream but leaves living particles to run out, which takes up to one
    // lifetime.
    engine.advance(1.1f, kDt);
    EXPECT_TRUE(p->particles().empty());

    p->maxParticles = 10;
    p->emit(50);
    EXPECT_EQ(p->particles().size(), 10u);
    p->clear();
    p->duration = 0.5f;
    p->play(); // loop off: streams for its duration only
    engine.advance(0.6f, kDt);
    EXPECT_FALSE(p->isPlaying());
}

// --- camera and sprites ----------------------------------------------------------------------

TEST(CameraMath, MapsCanvasUnitsToTheWorldAndBack) {
    Engine engine; // 1280 × 720 canvas
    GameObject* camObj = GameObject::create("Main Camera");
    camObj->transform().setPosition({2, 1, -10});
    Camera* cam = camObj->addComponent<Camera>();
    // This is half the visible height: 5 gives a view 10 units high and 10 × 16/9, about 17.8,
    // wide.
    cam->orthographicSize = 5;
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-5f);
    EXPECT_NEAR(cam->viewSize().x, 160.0f / 9.0f, 1e-4f);
    EXPECT_FLOAT_EQ(cam->viewSize().y, 10);
    const Vec3 centre = cam->canvasToWorld({640, 360});
    EXPECT_NEAR(centre.x, 2, 1e-5f);
    EXPECT_NEAR(centre.y, 1, 1e-5f);
    // Canvas y grows upwards, so 720 is the top edge: the camera's y of 1 plus the half height 5
    // gives 6.
    const Vec3 top = cam->canvasToWorld({640, 720});
    EXPECT_NEAR(top.y, 6, 1e-5f);
    const Vec2 back = cam->worldToCanvas({-3, 0.5f, 0});
    EXPECT_NEAR(cam->canvasToWorld(back).x, -3, 1e-4f);
    EXPECT_NEAR(cam->canvasToWorld(back).y, 0.5f, 1e-4f);
    camObj->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(SpriteBounds, FollowRotationAndScale) {
    Engine engine;
    GameObject* o = GameObject::create("Sprite");
    auto* s = o->addComponent<SpriteRenderer>();
    s->size = {2, 1};
    o->transform().setPosition({5, 5, 0});
    o->transform().setLocalScale({2, 2, 1});
    // A 2 × 1 sprite at scale 2 covers 4 × 2 around its centre at x 5, so its left edge is 5 - 2 =
    // 3. The quarter turn below swaps width and height.
    Rect b = s->worldBounds();
    EXPECT_NEAR(b.x, 3, 1e-5f);
    EXPECT_NEAR(b.w, 4, 1e-5f);
    EXPECT_NEAR(b.h, 2, 1e-5f);
    o->transform().setLocalRotation(90);
    b = s->worldBounds();
    EXPECT_NEAR(b.w, 2, 1e-4f);
    EXPECT_NEAR(b.h, 4, 1e-4f);
    EXPECT_NEAR(b.center().x, 5, 1e-4f);
}

TEST(SpriteBounds, TheTapHelperFindsASpriteThroughTheCamera) {
    Engine engine;
    GameObject::create("Camera")->addComponent<Camera>()->orthographicSize = 3.6f; // 100 canvas units a world unit
    GameObject* o = GameObject::create("Ball");
    o->addComponent<SpriteRenderer>();
    o->transform().setPosition({1, -1, 0});
    // The camera sits at the origin, the canvas centre (640, 360). At 720 / 7.2 = 100 canvas units
    // a world unit, (1, -1) lands on (740, 260).
    const auto c = engine.centreOf(o);
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->x, 740, 1e-3f);
    EXPECT_NEAR(c->y, 260, 1e-3f);
}

} // namespace
