/*
 * Tracks which engine finger numbers are taken, by the mouse button in mouseDown_ and by touches
 * in fingers_, and passes on to Input what fits that state. A press claims a number, and later
 * events look it up, so a release without its press is dropped.
 */
#include "engine/render/PointerTranslator.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

bool PointerTranslator::inUse(int id) const {
    if (id == 0 && mouseDown_) return true;
    return std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; });
}

// With fingers 0 and 2 down the next one gets 1. Numbers stay small however large the platform's
// ids are.
int PointerTranslator::lowestFree() const {
    int id = 0;
    while (inUse(id)) ++id;
    return id;
}

bool PointerTranslator::handle(const PlatformPointer& e) {
    const Vec2 at = toCanvas(e.normal);
    switch (e.kind) {
    case PlatformPointer::MouseDown:
        // A mouse press is dropped, not renumbered, while a touch holds number 0.
        if (e.fromTouch || e.button != 1 || mouseDown_ || inUse(0)) return false;
        mouseDown_ = true;
        Input::pointerDown(at, 0);
        return true;
    case PlatformPointer::MouseMove:
        // A hovering mouse moves finger 0 too (buttons light up under it), unless a finger
        // of the touch screen is finger 0 just now.
        if (e.fromTouch || (!mouseDown_ && inUse(0))) return false;
        Input::pointerMove(at, 0);
        return true;
    case PlatformPointer::MouseUp:
        if (e.fromTouch || e.button != 1 || !mouseDown_) return false;
        mouseDown_ = false;
        Input::pointerUp(at, 0);
        return true;
    case PlatformPointer::FingerDown: {
        if (fingers_.contains(e.finger)) return false;
        const int id = lowestFree();
        fingers_[e.finger] = id;
        Input::pointerDown(at, id);
        return true;
    }
    case PlatformPointer::FingerMove:
        if (auto it = fingers_.find(e.finger); it != fingers_.end()) {
            Input::pointerMove(at, it->second);
            return true;
        }
        return false;
    case PlatformPointer::FingerUp:
        if (auto it = fingers_.find(e.finger); it != fingers_.end()) {
            Input::pointerUp(at, it->second);
            // Erased last, since the iterator still supplies the number above; from here on that
            // number is free.
            fingers_.erase(it);
            return true;
        }
        return false;
    }
    return false;
}

void PointerTranslator::cancelAll() {
    if (mouseDown_) Input::pointerCancel(0);
    // Releases that arrive after a cancel find no entry and are dropped, so Input hears of one end
    // for each press.
    for (const auto& [platform, id] : fingers_) Input::pointerCancel(id);
    mouseDown_ = false;
    fingers_.clear();
}

} // namespace engine
