#include "engine/core/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Worker.h"

namespace engine {
#ifndef __EMSCRIPTEN__ // the browser's loop is in MainLoopWeb.cpp
namespace {
constexpr double kIdleSlice = 0.008;  // seconds of idle work between looks for input
constexpr double kIdleMargin = 0.004; // seconds of a frame's rest left unused, for a job running long
} // namespace

int runMainLoop(Runtime& runtime, Backend& backend, const LoopOptions& options) {
    using clock = std::chrono::steady_clock;
    using seconds = std::chrono::duration<double>;
    const bool realTime = !options.fixedDt;
    const bool waits = realTime && options.waitWhenIdle;
    const double interval = realTime && options.paceToDisplay ? backend.frameInterval() : 0.0;
    const auto begin = clock::now();
    auto last = begin;
    auto frameStart = begin;
    long long frames = 0;
    bool changed = true; // the last frame showed something new: look at the next one too
    while (!runtime.quitRequested()) {
        if (options.frames && frames >= *options.frames) break;
        double waited = 0;
        bool timed = false; // this frame is stepped for a change the last one named, not for input
        if (waits && frames > 0 && !changed) {
            const auto t0 = clock::now();
            timed = true;
            while (true) {
                // Real time now, in the runtime's terms: its clock plus this turn so far.
                const double now = runtime.realtime() + seconds(clock::now() - frameStart).count();
                const double wait = runtime.demand().wait(now);
                if (wait <= 0) break;
                if (!runtime.hasIdleWork()) {
                    timed = !backend.waitEvents(wait);
                    break;
                }
                // A quiet moment: work that waited for one, a slice at a time, until input comes.
                runtime.runIdleWork(std::min(wait, kIdleSlice));
                if (backend.waitEvents(0)) {
                    timed = false;
                    break;
                }
            }
            waited = seconds(clock::now() - t0).count();
        }
        if (!backend.pumpEvents(runtime)) break;
        float dt;
        frameStart = clock::now();
        if (options.fixedDt) {
            dt = *options.fixedDt;
        } else {
            // A stall counts as maxDt at most; a wait on purpose counts in full.
            const double elapsed = seconds(frameStart - last).count();
            dt = static_cast<float>(std::clamp(elapsed - waited, 0.0, static_cast<double>(options.maxDt)) + waited);
        }
        last = frameStart;
        runtime.step(dt);
        ++frames;
        if (options.afterStep) options.afterStep(frames);
        // A scene built at the end of this step is shown once its objects started and were
        // laid out: its first drawn frame is the next one, stepped at once.
        const bool settling = realTime && runtime.sceneLoadedInLastStep();
        const bool presented = !settling && backend.render(runtime);
        // A frame that showed something new is followed by another at once, so per-frame code
        // that moves things without saying so still animates; but a timed change (a decoration's
        // step, a meter's) whose step named the next one and set nothing in motion is trusted.
        const bool trusted = timed && !runtime.demand().isAnimating();
        changed = settling || (presented && !trusted);
        if (options.afterFrame) {
            LoopFrame f;
            f.frame = frames;
            f.wallSeconds = seconds(clock::now() - begin).count();
            f.stepSeconds = seconds(clock::now() - frameStart).count();
            f.waitedSeconds = waited;
            f.presented = presented;
            options.afterFrame(f);
        }
        // Never more frames than the display shows, also where presenting does not wait for it.
        if (interval > 0 && !settling) {
            const auto deadline = frameStart + std::chrono::duration_cast<clock::duration>(seconds(interval));
            // The rest of a frame is time for work that waited for a quiet moment.
            const double left = seconds(deadline - clock::now()).count() - kIdleMargin;
            if (left > 0 && runtime.hasIdleWork()) runtime.runIdleWork(left);
            std::this_thread::sleep_until(deadline);
        }
    }
    backend.shutdown();
    Workers::joinAll();
    return 0;
}
#endif

} // namespace engine
