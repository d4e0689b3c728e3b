/*
 * Turns the engine's polled touches into calls on three static handler lists. Each update walks
 * the current touches and picks a list by phase; the list then calls its handlers in the order
 * they were added. Since the lists are shared by the whole process, a subscriber stays on them
 * until it removes itself.
 */
#include "shell/TouchScript.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace zintaro {

TouchEvent TouchScript::onTouchBegin;
TouchEvent TouchScript::onTouchMove;
TouchEvent TouchScript::onTouchEnd;

void TouchEvent::add(TouchHandler handler) {
    auto next = list_ ? std::make_shared<std::vector<TouchHandler>>(*list_) : std::make_shared<std::vector<TouchHandler>>();
    next->push_back(std::move(handler));
    list_ = std::move(next);
}

void TouchEvent::remove(const TouchHandler& handler) {
    if (!list_) return;
    auto it = std::find(list_->begin(), list_->end(), handler);
    if (it == list_->end()) return;
    auto next = std::make_shared<std::vector<TouchHandler>>(*list_);
    // The position is carried over as an index, since an iterator into the old list is not valid
    // in the copy.
    next->erase(next->begin() + (it - list_->begin()));
    list_ = std::move(next);
}

void TouchEvent::raise(const TouchArgs& args) const {
    // A handler removed during the raise is still called in it, and one added waits for the next
    // raise.
    const auto list = list_; // keeps this list alive while its handlers add and remove
    if (!list) return;
    for (const TouchHandler& handler : *list) handler(args);
}

void TouchScript::update(float) {
    using engine::Input;
    using engine::TouchPhase;
    TouchArgs args;
    if (Input::touchCount() == 0) return;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const engine::Touch touch = Input::getTouch(i);
        args.position = touch.position;
        args.fingerId = touch.fingerId;
        switch (touch.phase) {
        case TouchPhase::Began: onTouchBegin.raise(args); break;
        case TouchPhase::Moved: onTouchMove.raise(args); break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: onTouchEnd.raise(args); break;
        }
    }
}

} // namespace zintaro
