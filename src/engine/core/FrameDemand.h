#pragma once
// Does the next frame change anything? The frame's components and systems say so while it
// runs: something in motion (a playing animation, a running tween, live particles, an awake
// physics body, a filling meter) asks for the next frame at the display's rate; something
// that changes later (a routine's wait, a delayed destroy, a countdown's next second) names
// the real time it is due. The window loop reads it after the step: with nothing in motion it
// waits for input or the earliest due time instead of drawing unchanged frames. Headless runs
// and fixed-frame runs step every frame whatever it says.
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

class FrameDemand {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // Something visible changes again in the next frame.
    void animating() { animating_ = true; }
    // A visible change is due at this real time (Runtime::realtime(), seconds) at the latest.
    void changeAt(double realtime) { next_ = std::min(next_, realtime); }

    bool isAnimating() const { return animating_; }
    // The earliest due time reported, kNever when none.
    double nextChange() const { return next_; }
    // Timed changes are stepped on a grid of real time, this many ticks a second: changes due
    // within one tick (a meter's step, a figure's turn, a decoration's) come in one frame.
    static constexpr double kTickRate = 20;

    // Seconds from `now` to the next frame that must be stepped: 0 while animating; a due
    // time is put off to the tick it falls in.
    double wait(double now) const {
        if (animating_) return 0.0;
        if (next_ == kNever) return kNever;
        return std::max(0.0, std::ceil(next_ * kTickRate - 1e-6) / kTickRate - now);
    }

    // A new frame starts reporting afresh.
    void clear() {
        animating_ = false;
        next_ = kNever;
    }

private:
    bool animating_ = true; // before the first frame, draw it
    double next_ = kNever;
};

} // namespace engine
