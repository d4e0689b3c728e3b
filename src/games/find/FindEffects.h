#pragma once
// The pictures' behaviour and the small effects of the hidden-object game: HiddenObject on
// every picture (it pops in, plays its hint, find and icon states, and reports a press on a
// hidden copy to the controller), ShakeTarget (the shake of a wrong press), AnimateColors (the
// blinking countdown clock) and TextObjects (texts with a shadow copy).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "games/common/PressAreas.h"

namespace zintaro::find {

// The tag of the object whose controller hears the finds.
inline constexpr const char* kControllerTag = "GameController";

class HiddenObject : public engine::Behaviour<HiddenObject>, public common::Pressable {
public:
    float iconRotation = 0; // degrees, when shown as an icon in the top bar
    bool isHidden = false;  // true only on the hidden copies
    std::string animationIntro = "Intro";
    std::string animationHint = "Hint";
    std::string animationFind = "Find";
    std::string animationIcon = "Icon";
    bool isClicked = false; // set by the first accepted press

    // "DelayAnimation" (float), "Hidden" (bool), "SetIconRotation", "ObjectIntro",
    // "ObjectHint", "ObjectFind", "ObjectIcon".
    bool receive(std::string_view operation, const engine::MessageArg& arg) override;
    // A press on the copy's press area: a hidden copy leaves the round, tells the controller
    // and plays its find state before it goes; anything else ignores the press.
    void onPress() override;

private:
    engine::Routine delayAnimation(float seconds);
    engine::Routine pressed();
    // Plays a state of the object's animator, if it has one and the state is not empty.
    void play(const std::string& state);
};

class ShakeTarget : public engine::Behaviour<ShakeTarget> {
public:
    engine::Vec3 strength{0.12f, 0.12f, 0};  // largest offset per axis, in the target's parent's units
    float decay = 0.8f;                      // applied to the strength every frame
    float shakeTime = 1.0f;                  // seconds
    engine::Ref<engine::GameObject> shakeTarget; // its own object when not set
    bool isShaking = false;

    void start() override;
    void update(float dt) override;
    // "StartShake": a shake at full strength and for the full time, also over a running one.
    bool receive(std::string_view operation, const engine::MessageArg& arg) override;
    void startShake();
    engine::Vec3 originPosition() const { return originPos_; }

private:
    engine::GameObject* target();
    engine::Vec3 originPos_{};
    engine::Vec3 strengthDefault_{};
    float shakeTimeDefault_ = 1.0f;
    bool started_ = false;
};

// Cycles the colour of the object's text and image through a list.
class AnimateColors : public engine::Behaviour<AnimateColors> {
public:
    std::vector<engine::Color> colorList{engine::Color::white()};
    int colorIndex = 0;
    float changeTime = 1.0f;    // seconds between colour steps
    float changeTimeCount = 0;  // seconds left in the current step
    float changeSpeed = 1.0f;   // share of the way to the next colour per second
    bool isPaused = false;
    bool isLooping = true;

    void start() override;
    void update(float dt) override;
    // "Pause" (bool).
    bool receive(std::string_view operation, const engine::MessageArg& arg) override;
    // The colour shown now.
    engine::Color color() const;

private:
    void setColor(engine::Color c);
};

// Texts with a shadow copy: each object has a child "Text" and a grandchild "Text/Shadow".
class TextObjects : public engine::Behaviour<TextObjects> {
public:
    std::vector<engine::Ref<engine::GameObject>> textObjects;
    void changeText(int textIndex, const std::string& value);
};

// Writes a text into an object's Text and into its child "Shadow", when they exist.
void setTextWithShadow(engine::GameObject* object, const std::string& value);

} // namespace zintaro::find
