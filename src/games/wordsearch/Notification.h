#pragma once
// A parameterless event: listeners are added and removed by the handle add returns. A
// listener may add or remove listeners while the event is being raised; the change counts
// from the next raise.
#include <functional>
#include <utility>
#include <vector>

namespace zintaro {

class Notification {
public:
    using Handle = int;

    Handle add(std::function<void()> listener) {
        listeners_.push_back({++lastHandle_, std::move(listener)});
        return lastHandle_;
    }
    void remove(Handle handle) {
        std::erase_if(listeners_, [handle](const Entry& e) { return e.handle == handle; });
    }
    bool hasListeners() const { return !listeners_.empty(); }
    void raise() const {
        if (listeners_.empty()) return;
        const auto listeners = listeners_;
        for (const auto& e : listeners) e.listener();
    }

private:
    struct Entry {
        Handle handle;
        std::function<void()> listener;
    };
    std::vector<Entry> listeners_;
    Handle lastHandle_ = 0;
};

} // namespace zintaro
