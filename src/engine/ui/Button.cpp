/*
 * Handles button input and looks, and combines the settings of nested canvas groups. Pointer
 * events only set the pressed and hovered flags; state() derives the state from them and from the
 * groups above, and applyState() turns it into a tint and a squash. Clicks take a separate path
 * through click(), which checks again whether the button may react.
 */
#include "engine/ui/Button.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

// --- CanvasGroup -------------------------------------------------------------------------

namespace {
// Walks the groups from an object up to the first one that ignores its parents.
template <class Fn>
void forEachGroup(const GameObject& o, Fn&& fn) {
    for (const GameObject* p = &o; p; p = p->parent())
        for (CanvasGroup* g : p->getComponents<CanvasGroup>()) {
            // A disabled group is skipped entirely, so its ignoreParentGroups does not stop the
            // walk either.
            if (!g->enabled()) continue;
            fn(*g);
            if (g->ignoreParentGroups) return;
        }
}
} // namespace

// Alphas multiply: a group at 0.5 inside another at 0.5 gives 0.25. Without groups the result is
// 1.
float CanvasGroup::alphaOf(const GameObject& o) {
    float a = 1;
    forEachGroup(o, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::interactableOf(const GameObject& o) {
    bool on = true;
    forEachGroup(o, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::blocksRaycastsOf(const GameObject& o) {
    bool on = true;
    forEachGroup(o, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

// --- Button ------------------------------------------------------------------------------

bool Button::isInteractable() const { return interactable && CanvasGroup::interactableOf(gameObject()); }

Button::State Button::state() const {
    if (!isInteractable()) return State::Disabled;
    // Both flags are needed, so dragging off a held button shows Normal, and coming back shows
    // Pressed again.
    if (pressed_ && hovered_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Button::awake() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
    applyState();
}

// Polled each frame because groups, colours and the interactable flag can change without a pointer
// event.
void Button::update(float) { applyState(); }

void Button::onDisable() {
    // Cleared so that a press does not survive until the button is enabled again; applyState()
    // then also undoes the squash.
    pressed_ = hovered_ = false;
    applyState();
}

void Button::applyState() {
    const State s = state();
    Graphic* target = targetGraphic.get();
    if (!target) target = getComponent<Graphic>();
    if (target) {
        switch (s) {
        case State::Normal: target->stateTint = normalColor; break;
        case State::Highlighted: target->stateTint = highlightedColor; break;
        case State::Pressed: target->stateTint = pressedColor; break;
        case State::Disabled: target->stateTint = disabledColor; break;
        }
    }
    // The squash is undone only when nothing else (an animator) changed the scale meanwhile.
    Transform& t = transform();
    const bool squash = s == State::Pressed && pressedScale != 1.0f;
    // scaled_ makes the squash happen once per press, so baseScale_ is never taken from an already
    // squashed scale. A base of 2 at 0.95 becomes 1.9; on release it returns to 2 only if it is
    // still 1.9.
    if (squash && !scaled_) {
        baseScale_ = t.localScale();
        t.setLocalScale({baseScale_.x * pressedScale, baseScale_.y * pressedScale, baseScale_.z});
        scaled_ = true;
    } else if (!squash && scaled_) {
        const Vec3 squashed{baseScale_.x * pressedScale, baseScale_.y * pressedScale, baseScale_.z};
        if (t.localScale() == squashed) t.setLocalScale(baseScale_);
        scaled_ = false;
    }
}

void Button::click() {
    // Applies to calls from code as well: a disabled or blocked button neither sounds nor calls
    // listeners.
    if (!isActiveAndEnabled() || !isInteractable()) return;
    if (!clickSound.empty())
        if (auto* audio = gameObject().runtime().services().find<AudioOutput>()) audio->playOneShot(clickSound, 1.0f);
    // A listener may change the listeners (or destroy the button): call a copy.
    const auto listeners = listeners_;
    // Listeners present at the start all get their call, even if an earlier one clears the list;
    // empty functions are skipped.
    for (const auto& fn : listeners)
        if (fn) fn();
}

void Button::onPointerDown(const PointerEvent&) {
    if (!isInteractable()) return;
    pressed_ = true;
    // A press may come without an enter event before it, and state() needs both flags to report
    // Pressed.
    hovered_ = true;
    applyState();
}

void Button::onPointerUp(const PointerEvent&) {
    // hovered_ stays set, so a release over the button shows Highlighted until the pointer leaves.
    pressed_ = false;
    applyState();
}

void Button::onPointerClick(const PointerEvent&) { click(); }

void Button::onPointerEnter(const PointerEvent&) {
    hovered_ = true;
    applyState();
}

void Button::onPointerExit(const PointerEvent&) {
    hovered_ = false;
    applyState();
}

} // namespace engine
