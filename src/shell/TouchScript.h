#pragma once
// The touch dispatcher. A scene that follows fingers carries one TouchScript; each frame it
// reads the engine's touches and raises one of three process-wide events per touch by phase:
// began → onTouchBegin, moved → onTouchMove, ended or cancelled → onTouchEnd (a finger held
// still raises nothing). Handlers get the touch's position (canvas units, the app's screen
// units) and its finger id.
//
// Subscribers add their three handlers when they become enabled and remove the same three when
// they become disabled:
//
//     void onEnable() override {
//         TouchScript::subscribe(this, &ConcentrationGame::touchBegin, &ConcentrationGame::touchMove,
//                                &ConcentrationGame::touchEnd);
//     }
//     void onDisable() override { TouchScript::unsubscribe(this, … the same three …); }
//
// with handlers of the form void touchBegin(const TouchArgs& args).
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zintaro {

// The two values of one touch: [0] the position, [1] the finger id. The dispatcher refills one
// of these per touch; a handler reads it during its call and keeps no reference to it.
struct TouchArgs {
    engine::Vec2 position;
    int fingerId = 0;
};

// A touch handler: a member function on an object, or a plain function. Two handlers are the
// same when they name the same function on the same object.
class TouchHandler {
public:
    template <class T>
    TouchHandler(T* target, void (T::*method)(const TouchArgs&))
        : target_(target), type_(typeid(T)), call_([target, method](const TouchArgs& a) { (target->*method)(a); }) {
        static_assert(sizeof(method) <= sizeof(key_), "member function pointer too large");
        std::memcpy(key_.data(), &method, sizeof(method));
    }
    TouchHandler(void (*function)(const TouchArgs&))
        : type_(typeid(void)), call_(function) {
        std::memcpy(key_.data(), &function, sizeof(function));
    }

    void operator()(const TouchArgs& args) const { call_(args); }
    bool operator==(const TouchHandler& o) const { return target_ == o.target_ && type_ == o.type_ && key_ == o.key_; }

private:
    const void* target_ = nullptr;
    std::type_index type_;
    std::array<unsigned char, 2 * sizeof(void*)> key_{};
    std::function<void(const TouchArgs&)> call_;
};

// An ordered list of handlers. A handler added twice is called twice; remove takes away one
// occurrence and ignores a handler that is not there. Adding and removing replace the list as
// a whole, so a list being raised never changes under the raising call.
class TouchEvent {
public:
    void add(TouchHandler handler);
    void remove(const TouchHandler& handler);
    void raise(const TouchArgs& args) const;
    std::size_t size() const { return list_ ? list_->size() : 0; }
    void clear() { list_.reset(); }

private:
    std::shared_ptr<const std::vector<TouchHandler>> list_;
};

class TouchScript : public engine::Behaviour<TouchScript> {
public:
    static TouchEvent onTouchBegin;
    static TouchEvent onTouchMove;
    static TouchEvent onTouchEnd;

    // The subscriber's three handlers on the three events, and off them again (its onEnable and
    // onDisable).
    template <class T>
    static void subscribe(T* target, void (T::*begin)(const TouchArgs&), void (T::*move)(const TouchArgs&),
                          void (T::*end)(const TouchArgs&)) {
        onTouchBegin.add({target, begin});
        onTouchMove.add({target, move});
        onTouchEnd.add({target, end});
    }
    template <class T>
    static void unsubscribe(T* target, void (T::*begin)(const TouchArgs&), void (T::*move)(const TouchArgs&),
                            void (T::*end)(const TouchArgs&)) {
        onTouchBegin.remove({target, begin});
        onTouchMove.remove({target, move});
        onTouchEnd.remove({target, end});
    }

    void update(float dt) override;
};

} // namespace zintaro
