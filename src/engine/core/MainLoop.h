#pragma once
// The frame loop: events, one step of the runtime, drawing; with a fixed or measured frame time.
#include <functional>
#include <optional>

#include "engine/core/Backend.h"

namespace engine {

struct LoopOptions {
    std::optional<long long> frames; // stop after this many frames
    std::optional<float> fixedDt;    // seconds per frame instead of the measured time
    float maxDt = 0.1f;              // a long stall counts as this much at most
    // Called after every stepped frame, before drawing (scripted input, screenshots).
    std::function<void(long long frame)> afterStep;
};

// Returns the process exit code.
int runMainLoop(Runtime& runtime, Backend& backend, const LoopOptions& options);

} // namespace engine
