/*
 * Turns the loop's per-frame records into lines of text. Each call to frame adds to the counters
 * of the current period, times scene changes up to the first presented frame, and calls report
 * once a second or more has passed. report prints the rates and starts the next period.
 */
#include "engine/tools/LoopStats.h"

#include "engine/core/Runtime.h"

namespace engine {

LoopStats::LoopStats(const Runtime& runtime, std::FILE* out)
    : runtime_(runtime), out_(out), scene_(runtime.activeSceneName()), cpuStart_(std::clock()) {}

void LoopStats::frame(const LoopFrame& f) {
    const double start = f.wallSeconds - f.stepSeconds;
    if (runtime_.activeSceneName() != scene_) {
        // The scene was built at the end of this frame's step: the tap came before it.
        scene_ = runtime_.activeSceneName();
        // Stays set through frames that were not presented, so the delay runs until the scene is
        // really shown.
        sceneAskedAt_ = start;
    }
    ++steps_;
    waited_ += f.waitedSeconds;
    if (f.presented) {
        ++presents_;
        if (!firstShown_) {
            firstShown_ = true;
            std::fprintf(out_, "loop-stats: first frame on screen %.1f ms after the loop started\n", f.wallSeconds * 1000);
        }
        if (sceneAskedAt_ >= 0) {
            std::fprintf(out_, "loop-stats: %s on screen %.1f ms after the tap that loaded it\n", scene_.c_str(),
                         (f.wallSeconds - sceneAskedAt_) * 1000);
            sceneAskedAt_ = -1;
        }
    }
    if (f.wallSeconds - periodStart_ >= 1.0) report(f.wallSeconds);
    std::fflush(out_);
}

void LoopStats::report(double now) {
    const std::clock_t cpu = std::clock();
    // The true length, at least 1 s, since a slow frame can stretch the period; 90 steps in 1.5 s
    // print as 60 steps/s.
    const double span = now - periodStart_;
    const double cpuShare = static_cast<double>(cpu - cpuStart_) / CLOCKS_PER_SEC / span * 100;
    std::fprintf(out_, "loop-stats: %s: %.1f steps/s, %.1f frames presented/s, CPU %.1f %% of a core, idle %.0f %%\n",
                 scene_.c_str(), static_cast<double>(steps_) / span, static_cast<double>(presents_) / span, cpuShare,
                 waited_ / span * 100);
    periodStart_ = now;
    cpuStart_ = cpu;
    steps_ = presents_ = 0;
    waited_ = 0;
}

} // namespace engine
