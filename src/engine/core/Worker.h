#pragma once
// Work on a thread of its own whose result the main thread collects in a later frame.
// The worker shares only its job state with the caller, so the caller may go away first;
// all workers are joined when the program shuts down.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace engine {

class Workers {
public:
    // Runs job on a new thread; cancelled turns true when the program is shutting down.
    static void run(std::function<void(const std::atomic<bool>& cancelled)> job);
    // Asks running workers to stop and waits for them (called at shutdown).
    static void joinAll();
    static int running();
};

template <class T>
class BackgroundResult {
public:
    // Starts fn on a worker thread.
    explicit BackgroundResult(std::function<T(const std::atomic<bool>& cancelled)> fn) : state_(std::make_shared<State>()) {
        Workers::run([state = state_, fn = std::move(fn)](const std::atomic<bool>& cancelled) {
            T value = fn(cancelled);
            std::lock_guard lock(state->mutex);
            state->value = std::move(value);
            state->done = true;
        });
    }
    // On the main thread, once per frame: the result, once, when the worker has finished.
    std::optional<T> poll() {
        std::lock_guard lock(state_->mutex);
        if (!state_->done || state_->taken) return std::nullopt;
        state_->taken = true;
        return std::move(state_->value);
    }
    bool finished() const {
        std::lock_guard lock(state_->mutex);
        return state_->done;
    }

private:
    struct State {
        mutable std::mutex mutex;
        bool done = false;
        bool taken = false;
        std::optional<T> value;
    };
    std::shared_ptr<State> state_;
};

} // namespace engine
