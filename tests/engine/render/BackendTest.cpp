// Window backend pieces that run without a window: mouse and touch translation (one tap is
// handled once), screenshots and window creation without a video device, and frame-cost mode.
#include <gtest/gtest.h>

#include "support/EnvGuard.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/gfx/PictureSizes.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tools/FrameCost.h"
#include "engine/render/PointerTranslator.h"
#include "engine/render/SdlBackend.h"
#include "engine/tools/TestScene.h"

namespace engine {
namespace {

using testsupport::EnvGuard;

// Feeds made-up pointer events to a translator and reads back what reached the shared Input state.
// That state is static, so the fixture resets it before and after each test; a test hands events
// to handle(), calls frame() to begin an input frame and checks the touches that come back. Two
// tests stand apart from the fixture: one asks for a window under a video driver that does not
// exist and for a screenshot from a headless backend, the other runs the frame-cost tool on a
// small scene and checks its return codes, its printed text and its figures.
class PointerTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        // Events carry positions as shares of the window with y down; this size turns them into
        // canvas units, so the positions expected below are shares of 1280 and 720.
        pointers.setCanvasSize({1280, 720});
    }
    void TearDown() override { Input::reset(); }

    // The frame's touches as "id:phase" with their positions.
    std::vector<Touch> frame() {
        Input::beginFrame();
        return Input::touches();
    }
    // fromTouch marks a mouse event the platform derived from a finger; button 1 is the one a
    // press is taken from.
    static PlatformPointer mouse(PlatformPointer::Kind kind, Vec2 normal, bool fromTouch = false, int button = 1) {
        PlatformPointer p;
        p.kind = kind;
        p.normal = normal;
        p.fromTouch = fromTouch;
        p.button = button;
        return p;
    }
    static PlatformPointer finger(PlatformPointer::Kind kind, long long id, Vec2 normal) {
        PlatformPointer p;
        p.kind = kind;
        p.finger = id;
        p.normal = normal;
        return p;
    }
    PointerTranslator pointers;
};

TEST_F(PointerTranslatorTest, TheMouseIsFingerZeroInCanvasUnits) {
    EXPECT_TRUE(pointers.handle(mouse(PlatformPointer::MouseDown, {0.25f, 0.25f})));
    auto t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    // 0.25 · 1280 = 320 across, and (1 − 0.25) · 720 = 540 up.
    EXPECT_EQ(t[0].position, Vec2(320, 540)) << "y up from the bottom-left";
    EXPECT_FALSE(pointers.handle(mouse(PlatformPointer::MouseDown, {0.3f, 0.3f}, false, 3))) << "right button";
    pointers.handle(mouse(PlatformPointer::MouseMove, {0.5f, 0.5f}));
    t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    EXPECT_EQ(t[0].position, Vec2(640, 360));
    pointers.handle(mouse(PlatformPointer::MouseUp, {0.5f, 0.5f}));
    t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(pointers.mouseDown());
}

TEST_F(PointerTranslatorTest, OneTapOnATouchScreenIsOneTouch) {
    // The platform reports the finger, and also a mouse press it made up from it.
    pointers.handle(finger(PlatformPointer::FingerDown, 77, {0.5f, 0.5f}));
    // The finger has already made touch 0, so its mouse copy is refused; taking both would give
    // two presses for one tap.
    EXPECT_FALSE(pointers.handle(mouse(PlatformPointer::MouseDown, {0.5f, 0.5f}, true)));
    EXPECT_FALSE(pointers.handle(mouse(PlatformPointer::MouseMove, {0.5f, 0.5f}, true)));
    auto t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_EQ(Input::pointerActions().size(), 1u);
    pointers.handle(finger(PlatformPointer::FingerUp, 77, {0.5f, 0.5f}));
    EXPECT_FALSE(pointers.handle(mouse(PlatformPointer::MouseUp, {0.5f, 0.5f}, true)));
    t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::pointerActions().size(), 1u);
}

TEST_F(PointerTranslatorTest, FingersAreNumberedAsTheyGoDownAndNumbersAreReused) {
    pointers.handle(finger(PlatformPointer::FingerDown, 1001, {0.1f, 0.5f}));
    pointers.handle(finger(PlatformPointer::FingerDown, 2002, {0.9f, 0.5f}));
    auto t = frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_EQ(t[1].fingerId, 1);
    EXPECT_EQ(t[1].position, Vec2(1152, 360));

    pointers.handle(finger(PlatformPointer::FingerUp, 1001, {0.1f, 0.5f}));
    pointers.handle(finger(PlatformPointer::FingerMove, 2002, {0.8f, 0.5f}));
    // Lets the frame with the lift pass, so the next finger goes down in a frame of its own.
    frame();
    pointers.handle(finger(PlatformPointer::FingerDown, 3003, {0.2f, 0.2f}));
    t = frame();
    std::vector<int> ids;
    // Looks for number 0 anywhere in the list, so the test does not depend on the order of the
    // touches.
    for (const Touch& touch : t) ids.push_back(touch.fingerId);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 0), ids.end()) << "the lifted number 0 is taken again";
    // Number 0 now belongs to 3003, so a late move from 1001 must not shift the new holder.
    EXPECT_FALSE(pointers.handle(finger(PlatformPointer::FingerMove, 1001, {0, 0}))) << "a lifted finger";

    // While finger 0 is a finger, the mouse waits; while the mouse is down, fingers skip 0.
    EXPECT_FALSE(pointers.handle(mouse(PlatformPointer::MouseDown, {0.5f, 0.5f})));
    // Drops 2002 and 3003 together, which frees number 0 for the mouse.
    pointers.cancelAll();
    frame();
    EXPECT_TRUE(pointers.handle(mouse(PlatformPointer::MouseDown, {0.5f, 0.5f})));
    pointers.handle(finger(PlatformPointer::FingerDown, 4004, {0.5f, 0.5f}));
    t = frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].fingerId, 1);
}

TEST(WindowBackend, WithoutAVideoDeviceThereIsNoWindowAndNoScreenshot) {
    LogCapture log;
    {
        // SDL takes its video driver's name from this variable, so a name no driver has makes
        // window creation fail.
        EnvGuard driver("SDL_VIDEODRIVER", "no-such-driver");
        EXPECT_EQ(createWindowBackend(), nullptr);
    }
    EXPECT_FALSE(log.lines().empty());
    HeadlessBackend headless;
    // Empties the capture so that the count below covers the screenshot's message alone.
    log.clear();
    EXPECT_FALSE(takeScreenshot(headless, "/tmp/never.png"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no window"), std::string::npos);
}

TEST(FrameCost, MeasuresALoadedSceneAndRefusesAnUnknownOne) {
    EXPECT_EQ(percentile({}, 50), 0);
    std::vector<double> samples;
    // Pushed from 100 down to 1, so percentile has to cope with unsorted samples; the answer is
    // one of the samples, 50, not the 50.5 between the middle two.
    for (int i = 100; i >= 1; --i) samples.push_back(i);
    EXPECT_EQ(percentile(samples, 50), 50);
    EXPECT_EQ(percentile(samples, 95), 95);
    EXPECT_EQ(percentile({7}, 95), 7);

    Engine engine;
    engine.runtime().registerScene(kBusyTestScene, [] { buildBusyTestScene(20, 10); }, false);
    LogCapture log;
    EXPECT_EQ(runFrameCost(engine, "Nowhere", 3), 2);
    EXPECT_FALSE(log.lines().empty());
    testing::internal::CaptureStdout();
    EXPECT_EQ(runFrameCost(engine, kBusyTestScene, 3), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("median"), std::string::npos) << out;
    EXPECT_NE(out.find("p95"), std::string::npos) << out;
    // No scene name is passed: this measures the scene the run above left loaded.
    const FrameCostResult r = measureFrameCost(engine, 2);
    EXPECT_EQ(r.frames, 2);
    // A quad is two triangles, so the 30 things of the scene give at least 60.
    EXPECT_GE(r.triangles, 2u * (20 + 10)) << "every image and text is drawn";
    EXPECT_LE(r.medianMicros, r.p95Micros);

    // Drawn as well, on the software renderer: the same list, and the pictures' setting as it was.
    testing::internal::CaptureStdout();
    EXPECT_EQ(runFrameCost(engine, kBusyTestScene, 3, {}, true), 0);
    const std::string drawn = testing::internal::GetCapturedStdout();
    EXPECT_NE(drawn.find("drawn by the software renderer"), std::string::npos) << drawn;
    // Drawing reads the list without changing it, so the triangle count matches the undrawn run.
    EXPECT_EQ(measureFrameCost(engine, 2, true).triangles, r.triangles);
    EXPECT_FALSE(PictureSizes::enabled());
}

} // namespace
} // namespace engine
