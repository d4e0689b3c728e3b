/*
 * Drives the engine with pointer and key events between frames and checks what game code sees in
 * each frame. A behaviour in the scene writes down the touches during its update, and the tests
 * compare the latest entry after each call to frame(). Events sent between two frames show up in a
 * later update, so each check has to follow a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "support/UiScene.h"

using namespace engine;

namespace {

// The touches of each frame as "finger:phase" words, as a touch dispatcher would read them.
class TouchLog : public Behaviour<TouchLog> {
public:
    std::vector<std::vector<std::string>> frames;
    void update(float) override {
        // Indexed by the numeric value of the phase, so the words must stay in the order of that
        // enum.
        static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
        std::vector<std::string> now;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::getTouch(i);
            now.push_back(std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)]);
        }
        // A frame without touches adds an empty list, so the last entry belongs to the latest
        // frame even when nothing is pressed.
        frames.push_back(now);
    }
};

using Frame = std::vector<std::string>;

class TouchTest : public ::testing::Test {
protected:
    // Declared before the log because members are initialised in this order: the engine is built
    // before the object is created.
    Engine engine;
    TouchLog* log = GameObject::create("Touches")->addComponent<TouchLog>();
    // Needs at least one frame to have run, since back() on an empty vector is undefined.
    Frame last() const { return log->frames.back(); }
};

TEST_F(TouchTest, TwoFingersGoThroughTheirPhasesInTouchOrder) {
    engine.pointerDown({100, 100}, 7);
    engine.pointerDown({500, 300}, 3);
    engine.frame();
    EXPECT_EQ(last(), (Frame{"7:began", "3:began"}));

    engine.pointerMove({120, 100}, 7);
    engine.frame();
    EXPECT_EQ(last(), (Frame{"7:moved", "3:stationary"}));
    EXPECT_EQ(Input::getTouch(0).position, Vec2(120, 100));
    // The movement since the last frame: 120 - 100 = 20 across, 0 down.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vec2(20, 0));

    engine.frame(); // both held still
    EXPECT_EQ(last(), (Frame{"7:stationary", "3:stationary"}));

    engine.pointerUp({120, 100}, 7);
    Input::pointerCancel(3);
    engine.frame();
    EXPECT_EQ(last(), (Frame{"7:ended", "3:canceled"}));
    EXPECT_EQ(Input::getTouch(1).position, Vec2(500, 300)); // a cancel keeps the last place

    engine.frame();
    EXPECT_EQ(last(), Frame{});
    EXPECT_FALSE(Input::anyPointerDown());
}

// A touch shows one phase per frame, so a tap quicker than a frame is spread over two: the release
// waits until the press has been seen.
TEST_F(TouchTest, APressAndReleaseBetweenTwoFramesShowEachPhaseOnce) {
    engine.pointerDown({100, 100}, 1);
    engine.pointerUp({100, 100}, 1);
    engine.frame();
    EXPECT_EQ(last(), (Frame{"1:began"}));
    engine.frame();
    EXPECT_EQ(last(), (Frame{"1:ended"}));
    engine.frame();
    EXPECT_EQ(last(), Frame{});

    // Lifting and pressing again between frames: the old touch ends, then a new one begins.
    engine.pointerDown({100, 100}, 1);
    engine.frame();
    engine.pointerUp({100, 100}, 1);
    engine.pointerDown({300, 100}, 1);
    // Three events are waiting here, but this frame shows only the end of the old touch; the new
    // press at x = 300 follows in the next one.
    engine.frame();
    EXPECT_EQ(last(), (Frame{"1:ended"}));
    engine.frame();
    EXPECT_EQ(last(), (Frame{"1:began"}));
    EXPECT_EQ(Input::getTouch(0).position, Vec2(300, 100));
}

TEST_F(TouchTest, TheMouseIsFingerZeroAndOneClickIsHandledOnce) {
    GameObject* canvas = Canvas::create("Canvas");
    auto* button = testsupport::uiImage("Button", canvas, {640, 360}, {200, 100})->gameObject().addComponent<Button>();
    int clicks = 0;
    button->addListener([&] { ++clicks; });

    engine.pointerMove({600, 360}); // hovering: no touch
    engine.frame();
    EXPECT_EQ(last(), Frame{});
    engine.pointerDown({640, 360});
    engine.frame();
    EXPECT_EQ(last(), (Frame{"0:began"}));
    engine.pointerUp({640, 360});
    engine.frame();
    EXPECT_EQ(last(), (Frame{"0:ended"}));
    // One more frame after the release, so a click handled twice would be counted too.
    engine.frame();
    EXPECT_EQ(clicks, 1);

    int began = 0, ended = 0;
    for (const auto& f : log->frames)
        for (const auto& t : f) {
            // Each comparison adds 0 or 1, giving totals over all the frames logged, the hovering
            // one included.
            began += t == "0:began";
            ended += t == "0:ended";
        }
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
}

// A key press waits for the next frame, counts as pressed during that one only, and is gone in the
// frame after.
TEST_F(TouchTest, KeysCountInTheFrameAfterThePress) {
    Input::keyDown(Key::Escape);
    EXPECT_FALSE(Input::keyPressedThisFrame(Key::Escape));
    engine.frame();
    EXPECT_TRUE(Input::keyPressedThisFrame(Key::Escape));
    EXPECT_FALSE(Input::keyPressedThisFrame(Key::F11));
    engine.frame();
    EXPECT_FALSE(Input::keyPressedThisFrame(Key::Escape));
}

} // namespace
