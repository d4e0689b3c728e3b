#pragma once
// The frame loop: events, one step of the runtime, drawing; with a fixed or measured frame time.
//
// In real time with a window, frames are paced to the display: never more than it shows (the
// loop sleeps out the rest of a frame when presenting does not wait for the display), and
// while nothing on screen moves (see FrameDemand) the loop waits for input or the next timed
// change instead of stepping. The time spent waiting counts in the next frame's duration, so
// game time and routines' waits stay true to the clock. A frame that showed something new is
// followed by another at once, unless it was stepped for a timed change and named the next
// one with nothing in motion (a decoration's or a meter's next step).
#include <functional>
#include <optional>

#include "engine/core/Backend.h"

namespace engine {

struct LoopOptions {
    std::optional<long long> frames; // stop after this many frames
    std::optional<float> fixedDt;    // seconds per frame instead of the measured time
    float maxDt = 0.1f;              // a long stall counts as this much at most
    // Sleep out the rest of a frame of the display's rate (the backend's frameInterval).
    bool paceToDisplay = false;
    // While nothing changes, wait for input or the next timed change instead of stepping.
    bool waitWhenIdle = false;
    // Called after every stepped frame, before drawing (scripted input, screenshots).
    std::function<void(long long frame)> afterStep;
    // Called after every drawn frame with what the loop measured (--loop-stats).
    std::function<void(const struct LoopFrame&)> afterFrame;
};

// One turn of the loop as it was measured.
struct LoopFrame {
    long long frame = 0;
    double wallSeconds = 0;  // since the loop started
    double stepSeconds = 0;  // stepping and drawing
    double waitedSeconds = 0; // waiting for input or a timed change before it
    bool presented = false;  // the frame showed something new
};

// Returns the process exit code.
int runMainLoop(Runtime& runtime, Backend& backend, const LoopOptions& options);

} // namespace engine
