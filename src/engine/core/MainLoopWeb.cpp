// The frame loop in the browser: the browser calls one turn per display frame
// (emscripten_set_main_loop), so the loop never blocks; the work that has threads elsewhere
// runs in what is left of each turn (FrameTasks). As on the desktop, a turn with nothing new
// to show and nothing due steps nothing, and the time it waited counts in the next step.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "engine/core/FrameTasks.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Worker.h"

// The compiler's own stack-pointer call (its runtime library).
extern "C" std::uintptr_t stackSave();

namespace engine {
namespace {
using clock = std::chrono::steady_clock;
using seconds = std::chrono::duration<double>;

constexpr std::uintptr_t kStackMargin = 4096; // bytes left for this call's own frame
constexpr double kWorkBudget = 0.006; // seconds of background work a turn: frames stay smooth

struct WebLoop {
    Runtime* runtime = nullptr;
    Backend* backend = nullptr;
    LoopOptions options;
    clock::time_point begin, last, idleSince;
    long long frames = 0;
    bool changed = true; // the last frame showed something new: look at the next one too
    bool idle = false;   // the turns since idleSince stepped nothing
    bool shown = false;  // a frame has been presented
};

void finish(WebLoop& loop) {
    emscripten_cancel_main_loop();
    loop.backend->shutdown();
    Workers::joinAll();
}

// Steps and draws one frame; true when it built a new scene, whose first frame is stepped at once.
bool stepFrame(WebLoop& loop, double waited) {
    Runtime& runtime = *loop.runtime;
    const auto frameStart = clock::now();
    float dt;
    if (loop.options.fixedDt) {
        dt = *loop.options.fixedDt;
    } else {
        const double elapsed = seconds(frameStart - loop.last).count();
        dt = static_cast<float>(std::clamp(elapsed - waited, 0.0, static_cast<double>(loop.options.maxDt)) + waited);
    }
    loop.last = frameStart;
    runtime.step(dt);
    ++loop.frames;
    if (loop.options.afterStep) loop.options.afterStep(loop.frames);
    const bool settling = runtime.sceneLoadedInLastStep();
    const bool presented = !settling && loop.backend->render(runtime);
    loop.changed = settling || presented;
    // The page hears of its first frame (it hides its loading sign, and measures the start).
    if (presented && !loop.shown) {
        loop.shown = true;
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
    }
    if (loop.options.afterFrame) {
        LoopFrame f;
        f.frame = loop.frames;
        f.wallSeconds = seconds(clock::now() - loop.begin).count();
        f.stepSeconds = seconds(clock::now() - frameStart).count();
        f.waitedSeconds = waited;
        f.presented = presented;
        loop.options.afterFrame(f);
    }
    return settling;
}

void turn(void* arg) {
    WebLoop& loop = *static_cast<WebLoop*>(arg);
    Runtime& runtime = *loop.runtime;
    if (runtime.quitRequested() || (loop.options.frames && loop.frames >= *loop.options.frames)) {
        finish(loop);
        return;
    }
    const auto now = clock::now();
    const double due = runtime.demand().wait(runtime.realtime() + seconds(now - loop.last).count());
    const bool quiet = loop.options.waitWhenIdle && !loop.options.fixedDt && loop.frames > 0 && !loop.changed &&
                       due > 0 && !loop.backend->waitEvents(0);
    if (quiet) {
        if (!loop.idle) loop.idleSince = now;
        loop.idle = true;
    } else {
        const double waited = loop.idle ? seconds(now - loop.idleSince).count() : 0.0;
        loop.idle = false;
        if (!loop.backend->pumpEvents(runtime)) {
            finish(loop);
            return;
        }
        const bool shownBefore = loop.shown;
        if (stepFrame(loop, waited) && loop.backend->pumpEvents(runtime)) stepFrame(loop, 0);
        // The browser shows a frame when the turn ends: the first one goes up before any
        // background work.
        if (!shownBefore && loop.shown) return;
    }
    FrameTasks::run(kWorkBudget);
    if (runtime.hasIdleWork()) runtime.runIdleWork(kWorkBudget);
}

// The loop outlives runMainLoop: the browser calls its turns after main has given back.
WebLoop g_loop;

} // namespace

// The page calls this when it is hidden or closed (cmake/web/data.js), before it keeps the
// data folder.
extern "C" EMSCRIPTEN_KEEPALIVE void zintaro_page_hidden() {
    if (g_loop.runtime) g_loop.runtime->appHidden();
}

int runMainLoop(Runtime& runtime, Backend& backend, const LoopOptions& options) {
    WebLoop& loop = g_loop;
    loop.runtime = &runtime;
    loop.backend = &backend;
    loop.options = options;
    loop.begin = loop.last = clock::now();
    // 0: the browser's own frame rate; true: this call does not return, so main's objects live on.
    // The exception that ends main sets the stack pointer back up, above main's objects (the
    // engine, the loop's hooks), which stay: once main is left, before anything calls in
    // again (the turns, the page's events), it is set down below them for good.
    EM_ASM({ var sp = $0; addOnPostRun(function() { stackRestore(sp); }); }, stackSave() - kStackMargin);
    emscripten_set_main_loop_arg(turn, &loop, 0, true);
    return 0;
}

} // namespace engine
#endif
