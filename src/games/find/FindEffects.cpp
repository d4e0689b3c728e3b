/*
 * Most of this code is driven by named messages, which receive turns into routines, animator
 * states or flags. A press on a hidden copy runs through pressed(), which asks FindGame whether
 * finds count, moves the copy out of the round, reports it and destroys it once its find state has
 * played. The shake and the colour cycle instead work frame by frame in update from state that a
 * message has set. FindGame writes its title and clock through setTextWithShadow.
 */
#include "games/find/FindEffects.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "games/find/FindGame.h"

namespace zintaro::find {

using namespace engine;

bool HiddenObject::receive(std::string_view operation, const MessageArg& arg) {
    if (operation == "DelayAnimation") startRoutine(delayAnimation(argFloat(arg)));
    else if (operation == "Hidden") isHidden = argBool(arg);
    else if (operation == "SetIconRotation") transform().setLocalRotation(iconRotation);
    else if (operation == "ObjectIntro") play(animationIntro);
    else if (operation == "ObjectHint") play(animationHint);
    else if (operation == "ObjectFind") play(animationFind);
    else if (operation == "ObjectIcon") play(animationIcon);
    else return false;
    return true;
}

void HiddenObject::play(const std::string& state) {
    if (state.empty()) return;
    if (auto* animator = getComponent<Animator>()) animator->play(state);
}

// The scale found here is the one restored after the wait, so the copy must have its final scale
// before "DelayAnimation" is sent.
Routine HiddenObject::delayAnimation(float seconds) {
    const Vec3 scale = transform().localScale();
    transform().setLocalScale(0.0f);
    co_await wait(seconds);
    transform().setLocalScale(scale);
    play(animationIntro);
}

void HiddenObject::onPress() { startRoutine(pressed()); }

Routine HiddenObject::pressed() {
    // isClicked keeps a second press during the find animation from reporting the same copy twice.
    if (isClicked || !isHidden) co_return;
    GameObject* controller = GameObject::findWithTag(kControllerTag);
    if (const auto* game = controller ? controller->getComponent<FindGame>() : nullptr; game && !game->takesFinds())
        co_return; // the copy stays for the round to come
    isClicked = true;
    // Out of the round's pictures, so clearing the round no longer touches it.
    if (GameObject* parent = gameObject().parent()) gameObject().setParent(parent->parent(), true);
    if (controller) controller->sendMessage("UpdateFoundObjects");
    auto* animator = getComponent<Animator>();
    // The wait lasts as long as the find state, so the copy is not destroyed halfway through it;
    // without such a state it goes at once.
    if (animator && !animationFind.empty() && animator->states.count(animationFind)) {
        animator->play(animationFind);
        co_await wait(animator->states.at(animationFind).duration);
    }
    GameObject::destroy(&gameObject());
}

void ShakeTarget::start() {
    // update() wears down both shakeTime and strength, so the configured values are kept here for
    // the next shake.
    shakeTimeDefault_ = shakeTime;
    strengthDefault_ = strength;
    originPos_ = target()->transform().localPosition();
    started_ = true;
}

GameObject* ShakeTarget::target() { return shakeTarget ? shakeTarget.get() : &gameObject(); }

bool ShakeTarget::receive(std::string_view operation, const MessageArg&) {
    if (operation != "StartShake") return false;
    startShake();
    return true;
}

void ShakeTarget::startShake() {
    if (!started_) start();
    // The target may have been moved since (a new window shape): a shake starting from rest
    // returns it to where it is now.
    if (!isShaking) originPos_ = target()->transform().localPosition();
    // Over a running shake the origin stays as it was, because the target then stands at a random
    // offset and not at rest.
    isShaking = true;
    strength = strengthDefault_;
    shakeTime = shakeTimeDefault_;
}

void ShakeTarget::update(float dt) {
    if (!isShaking) return;
    Transform& t = target()->transform();
    if (shakeTime > 0) {
        shakeTime -= dt;
        // Each offset starts from the origin and not from the last position, so the target cannot
        // drift away.
        t.setLocalPosition({originPos_.x + Random::range(-strength.x, strength.x),
                            originPos_.y + Random::range(-strength.y, strength.y),
                            originPos_.z + Random::range(-strength.z, strength.z)});
        // The decay is per frame: with the defaults the reach goes 0.12, 0.096, 0.077.
        strength = strength * decay;
        return;
    }
    shakeTime = 0;
    t.setLocalPosition(originPos_);
    isShaking = false;
}

void AnimateColors::start() {
    if (!colorList.empty()) setColor(colorList[0]);
}

Color AnimateColors::color() const {
    if (auto* g = getComponent<Graphic>()) return g->color;
    return colorList.empty() ? Color::white() : colorList[0];
}

void AnimateColors::setColor(Color c) {
    for (Graphic* g : gameObject().getComponents<Graphic>()) g->color = c;
}

void AnimateColors::update(float dt) {
    if (colorList.empty()) return;
    // A pause shows the first colour but keeps colorIndex and the step's remaining time, so the
    // cycle later goes on from there.
    if (isPaused) {
        setColor(colorList[0]);
        return;
    }
    if (changeTime > 0) {
        if (changeTimeCount > 0) {
            changeTimeCount -= dt;
        } else {
            // changeTimeCount begins at 0, so the first running frame already steps to index 1
            // when the list has one. Without looping, the index stays on the last colour.
            changeTimeCount = changeTime;
            const int last = static_cast<int>(colorList.size()) - 1;
            if (colorIndex < last) ++colorIndex;
            else if (isLooping) colorIndex = 0;
        }
    }
    colorIndex = std::clamp(colorIndex, 0, static_cast<int>(colorList.size()) - 1);
    const Color from = color();
    const Color to = colorList[static_cast<size_t>(colorIndex)];
    // The blend covers a share of the remaining distance: at speed 1 and dt 0.02 it is 2 %. The
    // upper limit keeps a long frame from overshooting the target colour.
    const float t = std::clamp(changeSpeed * dt, 0.0f, 1.0f);
    setColor({from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
              from.a + (to.a - from.a) * t});
}

bool AnimateColors::receive(std::string_view operation, const MessageArg& arg) {
    if (operation != "Pause") return false;
    isPaused = argBool(arg);
    return true;
}

void setTextWithShadow(GameObject* object, const std::string& value) {
    // Callers pass the result of find() unchecked, so a null object is simply skipped.
    if (!object) return;
    if (auto* text = object->getComponent<Text>()) text->setText(value);
    if (GameObject* shadow = object->find("Shadow"))
        if (auto* text = shadow->getComponent<Text>()) text->setText(value);
}

void TextObjects::changeText(int textIndex, const std::string& value) {
    if (textIndex < 0 || textIndex >= static_cast<int>(textObjects.size()) || !textObjects[static_cast<size_t>(textIndex)]) {
        Log::warning(Log::cat("TextObjects: no text object ", textIndex));
        return;
    }
    setTextWithShadow(textObjects[static_cast<size_t>(textIndex)]->find("Text"), value);
}

} // namespace zintaro::find
