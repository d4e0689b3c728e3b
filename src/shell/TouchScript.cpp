#include "shell/TouchScript.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace zintaro {

TouchEvent TouchScript::OnTouchBegin;
TouchEvent TouchScript::OnTouchMove;
TouchEvent TouchScript::OnTouchEnd;

void TouchEvent::add(OnClickEvent handler) {
    auto next = list_ ? std::make_shared<std::vector<OnClickEvent>>(*list_) : std::make_shared<std::vector<OnClickEvent>>();
    next->push_back(std::move(handler));
    list_ = std::move(next);
}

void TouchEvent::remove(const OnClickEvent& handler) {
    if (!list_) return;
    auto it = std::find(list_->begin(), list_->end(), handler);
    if (it == list_->end()) return;
    auto next = std::make_shared<std::vector<OnClickEvent>>(*list_);
    next->erase(next->begin() + (it - list_->begin()));
    list_ = std::move(next);
}

void TouchEvent::raise(const TouchArgs& args) const {
    const auto list = list_; // keeps this list alive while its handlers add and remove
    if (!list) return;
    for (const OnClickEvent& handler : *list) handler(args);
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
        case TouchPhase::Began: OnTouchBegin.raise(args); break;
        case TouchPhase::Moved: OnTouchMove.raise(args); break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: OnTouchEnd.raise(args); break;
        }
    }
}

} // namespace zintaro
