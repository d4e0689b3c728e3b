/*
 * Carries out the presses of the hidden-object scene and keeps its sound state. Each press button
 * starts a coroutine that gives the click feedback, waits its delay and then acts, so the feedback
 * runs alongside the wait. The toggle funnels every volume change through setSound, which stores
 * it and applies it to the players. The music object decides in awake whether it is a copy, and
 * start relies on that answer.
 */
#include "games/find/FindButtons.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/host/HostBridge.h"
#include "engine/ui/Image.h"

namespace zintaro::find {

using namespace engine;

namespace {

// The button can vanish between frames, so the weak reference is read again after each wait. From
// scale 1 the jump to 1.1 shrinks to 1.01 in about 0.09 s, and the last step restores the exact
// starting scale.
Routine clickEffectOn(WeakRef<GameObject> button) {
    GameObject* o = button.get();
    if (!o) co_return;
    const Vec3 s0 = o->transform().localScale();
    o->transform().setLocalScale(s0 * 1.1f);
    for (;;) {
        o = button.get();
        if (!o || o->transform().localScale().x <= 1.01f * s0.x) break;
        co_await nextFrame();
        o = button.get();
        if (!o) co_return;
        const Vec3 s = o->transform().localScale();
        const float d = o->runtime().deltaTime();
        o->transform().setLocalScale({s.x - d, s.x - d, s.z});
    }
    if ((o = button.get())) o->transform().setLocalScale(s0);
}

} // namespace

void PressButton::clickStarted(Component& component) {
    if (clickEffect) component.startRoutine(clickEffectOn(&component.gameObject()));
    if (soundSource)
        if (auto* player = soundSource->getComponent<AudioSource>()) player->playOneShot(soundClick);
}

void FunctionButton::onPress() { startRoutine(pressed()); }

Routine FunctionButton::pressed() {
    clickStarted(*this);
    if (functionDelay > 0) co_await wait(functionDelay);
    // Name and target are read after the wait; if either is unset, the press gives only its
    // feedback.
    if (!functionName.empty() && functionTarget) functionTarget->sendMessage(functionName);
}

void LoadLevelButton::onPress() { startRoutine(pressed()); }

Routine LoadLevelButton::pressed() {
    clickStarted(*this);
    if (delay > 0) co_await wait(delay);
    if (!levelName.empty()) gameObject().runtime().loadScene(levelName);
}

void OpenUrlButton::onPress() { startRoutine(pressed()); }

Routine OpenUrlButton::pressed() {
    clickStarted(*this);
    if (delay > 0) co_await wait(delay);
    if (!urlName.empty()) HostBridge::platform().openLink(urlName);
}

void SoundToggle::findSoundObject() {
    if (!soundObject && !soundObjectTag.empty()) soundObject = GameObject::findWithTag(soundObjectTag);
}

// The stored volume wins, then the player's own, then defaultVolume. setSound writes the result
// back at once.
void SoundToggle::awake() {
    findSoundObject();
    float fallback = defaultVolume;
    if (soundObject)
        if (auto* player = soundObject->getComponent<AudioSource>()) fallback = player->volume;
    currentState = gameObject().runtime().settings().getFloat(playerPref, fallback);
    setSound();
}

void SoundToggle::toggleSound() {
    // Any volume other than defaultVolume counts as off: with a default of 1, a stored 0.3 goes to
    // 1 first, then to 0.
    currentState = currentState == defaultVolume ? 0.0f : defaultVolume;
    setSound();
}

void SoundToggle::setSound() {
    findSoundObject();
    gameObject().runtime().settings().setFloat(playerPref, currentState);
    if (auto* sprite = getComponent<Image>()) sprite->color = sprite->color.withAlpha(isOn() ? 1.0f : 0.5f);
    if (soundObject)
        if (auto* player = soundObject->getComponent<AudioSource>()) player->setVolume(currentState);
    if (!musicTag.empty())
        for (GameObject* music : GameObject::findAllWithTag(musicTag))
            if (auto* player = music->getComponent<AudioSource>()) player->setVolume(currentState);
}

void SoundToggle::startSound() {
    findSoundObject();
    if (soundObject)
        if (auto* player = soundObject->getComponent<AudioSource>()) {
            player->stop();
            player->play();
        }
}

void GlobalMusic::awake() {
    // The count takes in this object when it carries the tag, so two means another one exists.
    if (GameObject::findAllWithTag(musicTag).size() < 2) return;
    // Another scene's music is already playing: this copy goes without a sound.
    copy_ = true;
    if (auto* player = getComponent<AudioSource>()) player->setEnabled(false);
    GameObject::destroy(&gameObject());
}

// A copy must not be marked to outlive the scene.
void GlobalMusic::start() {
    if (!copy_) GameObject::dontDestroyOnLoad(&gameObject());
}

} // namespace zintaro::find
