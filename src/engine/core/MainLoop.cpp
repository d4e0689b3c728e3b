#include "engine/core/MainLoop.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Worker.h"

namespace engine {

int runMainLoop(Runtime& runtime, Backend& backend, const LoopOptions& options) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    long long frames = 0;
    while (!runtime.quitRequested()) {
        if (options.frames && frames >= *options.frames) break;
        if (!backend.pumpEvents(runtime)) break;
        float dt;
        if (options.fixedDt) {
            dt = *options.fixedDt;
        } else {
            const auto now = clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            dt = std::clamp(dt, 0.0f, options.maxDt);
        }
        runtime.step(dt);
        ++frames;
        if (options.afterStep) options.afterStep(frames);
        backend.render(runtime);
    }
    backend.shutdown();
    Workers::joinAll();
    return 0;
}

} // namespace engine
