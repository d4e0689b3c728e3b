/*
 * Answers a tap that cannot be taken with a sound and a fading wobble. A press on the cover is
 * matched to an object by objectAt and passed to answerNotNow, which adds the wobble component the
 * first time and restarts it after that. From then on lateUpdate lays a small turn over the
 * object's own rotation, and settle takes it off at the end or when the component is disabled.
 */
#include "games/common/NotNow.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace zintaro::common {

using namespace engine;

void NotNowWobble::play() {
    // A replay in mid-swing keeps both values, because base() needs them to take off the turn
    // still applied; clearing them would make the tilted pose the resting one.
    if (!playing()) offset_ = 0, written_ = transform().localRotation();
    // The same swing at the edge for every size: a card turns kDegrees, a wide panel less.
    constexpr float kCardSize = 160;
    const auto* rt = getComponent<RectTransform>();
    const float size = rt ? std::max(rt->size().x, rt->size().y) : 0;
    // A panel 320 long turns 6 * 160 / 320 = 3 degrees; from 640 up it stays at 1.5.
    degrees_ = size > kCardSize ? std::max(kMinDegrees, kDegrees * kCardSize / size) : kDegrees;
    elapsed_ = 0;
    keepAnimating();
}

float NotNowWobble::base() const {
    // Unless other code turned the object since, the rotation is still the one written here.
    const float now = transform().localRotation();
    // With 12 written and an offset of 2 the rest is 10; if other code has since set 30, then 30
    // is the rest.
    return now == written_ ? now - offset_ : now;
}

void NotNowWobble::lateUpdate(float dt) {
    if (!playing()) return;
    elapsed_ += dt;
    if (elapsed_ >= kSeconds) {
        settle();
        return;
    }
    // Two swings that fade out: a "no, not yet" shake of the head.
    const float t = elapsed_ / kSeconds;
    const float pi = 3.14159265f;
    const float rest = base();
    // The sine makes two full swings as t goes from 0 to 1; at t = 0.125 a card stands at 6 *
    // 0.875 = 5.25 degrees.
    offset_ = degrees_ * (1 - t) * std::sin(t * 4 * pi);
    written_ = rest + offset_;
    transform().setLocalRotation(written_);
    keepAnimating();
}

void NotNowWobble::onDisable() { settle(); }

void NotNowWobble::settle() {
    if (!playing()) return;
    transform().setLocalRotation(base());
    offset_ = 0;
    elapsed_ = -1;
}

void answerNotNow(GameObject& target) {
    AudioSource* source = nullptr;
    for (GameObject* o = &target; o && !source; o = o->parent()) source = o->getComponent<AudioSource>();
    if (source) source->playOneShot(kNotNowSound, kNotNowVolume);
    else if (auto* output = target.runtime().services().find<AudioOutput>()) output->playOneShot(kNotNowSound, kNotNowVolume);
    auto* wobble = target.getComponent<NotNowWobble>();
    if (!wobble) wobble = target.addComponent<NotNowWobble>();
    wobble->play();
}

GameObject* objectAt(const std::vector<GameObject*>& objects, Vec2 canvasPoint) {
    for (GameObject* o : objects) {
        if (!o || !o->activeInHierarchy()) continue;
        const auto* rt = o->getComponent<RectTransform>();
        if (rt && rt->containsCanvasPoint(canvasPoint)) return o;
    }
    return nullptr;
}

NotNowCover* addNotNowCover(GameObject& cover, const std::vector<Ref<GameObject>>& targets, GameObject* fallback) {
    auto* notNow = cover.addComponent<NotNowCover>();
    notNow->fallback = fallback;
    // Holds the address of the caller's list, not a copy: tiles added later are found, but the
    // list must outlive the cover's use of it. Null entries are skipped by objectAt.
    notNow->targets = [list = &targets] {
        std::vector<GameObject*> shown;
        for (const Ref<GameObject>& o : *list) shown.push_back(o.get());
        return shown;
    };
    return notNow;
}

void NotNowCover::onPointerDown(const PointerEvent& event) {
    GameObject* hit = targets ? objectAt(targets(), event.position) : nullptr;
    answerNotNow(hit ? *hit : fallback ? *fallback.get() : gameObject());
}

} // namespace zintaro::common
