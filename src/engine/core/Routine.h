#pragma once
// Timed routines as C++20 coroutines. A routine belongs to a component; the runtime resumes it
// when its wait is over. Waits: game time (stands still while the time scale is 0), real time,
// or the next frame. A routine may await another routine; the caller goes on when it ends.
#include <coroutine>
#include <exception>
#include <string>
#include <utility>

namespace engine {

enum class WaitKind { None, GameTime, RealTime, NextFrame };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;      // game or real seconds
    long long frame = 0;   // for NextFrame: resume on a later frame than this
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<promise_type> child;  // innermost routine being awaited, if any
        std::coroutine_handle<promise_type> parent; // who awaits this one
        bool finished = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                p.finished = true;
                if (p.parent) {
                    p.parent.promise().child = {};
                    return p.parent; // the caller goes on at once
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.promise().finished; }
    Handle handle() const { return h_; }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it in place; the caller resumes when it ends.
    bool await_ready() const noexcept { return !h_ || h_.promise().finished; }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept {
        h_.promise().parent = caller;
        caller.promise().child = h_;
        return h_;
    }
    void await_resume() const noexcept {}

    // The routine that actually waits: the innermost awaited one.
    static Handle leaf(Handle h) {
        while (h && h.promise().child) h = h.promise().child;
        return h;
    }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Awaitables. The runtime fills in the deadline when the routine suspends.
struct WaitForSeconds {
    float seconds;
    WaitKind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitForSeconds wait(float seconds) { return {seconds, WaitKind::GameTime}; }
inline WaitForSeconds waitRealtime(float seconds) { return {seconds, WaitKind::RealTime}; }
inline WaitForSeconds nextFrame() { return {0, WaitKind::NextFrame}; }

} // namespace engine
