#pragma once
// Events: listeners are added and removed by the handle add returns. A listener may add or
// remove listeners while the event is being raised; the change counts from the next raise.
// Notification is the parameterless kind.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handle = int;

    Handle add(std::function<void(Args...)> listener) {
        listeners_.push_back({++lastHandle_, std::move(listener)});
        return lastHandle_;
    }
    void remove(Handle handle) {
        std::erase_if(listeners_, [handle](const Entry& e) { return e.handle == handle; });
    }
    bool hasListeners() const { return !listeners_.empty(); }
    void raise(Args... args) const {
        if (listeners_.empty()) return;
        const auto listeners = listeners_;
        for (const auto& e : listeners) e.listener(args...);
    }

private:
    struct Entry {
        Handle handle;
        std::function<void(Args...)> listener;
    };
    std::vector<Entry> listeners_;
    Handle lastHandle_ = 0;
};

using Notification = Event<>;

} // namespace engine
