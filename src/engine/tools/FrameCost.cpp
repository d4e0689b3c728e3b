/*
 * Times whole frames of a scene with a steady clock and reduces the samples to a median and a 95th
 * percentile. runFrameCost loads the scene, then measureFrameCost steps the engine, rebuilds one
 * draw list and, when asked, draws it, once per sample. The picture-size switch outlives the call,
 * so its earlier state is saved first and put back after the last sample.
 */
#include "engine/tools/FrameCost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/PictureSizes.h"
#include "engine/render/CanvasSpace.h"
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareFrame.h"

namespace engine {

double percentile(std::vector<double> samples, double pct) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // Ranks count from 1: of 10 samples, pct 95 gives ceil(9.5) = 10, so index 9, and pct 50 gives
    // index 4. Pct 0 gives rank 0, held at index 0 because subtracting 1 would wrap the unsigned
    // index.
    const double rank = std::ceil(std::clamp(pct, 0.0, 100.0) / 100.0 * static_cast<double>(samples.size()));
    const std::size_t i = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return samples[std::min(i, samples.size() - 1)];
}

FrameCostResult measureFrameCost(Engine& engine, int frames, bool drawn) {
    using clock = std::chrono::steady_clock;
    FrameCostResult result;
    DrawList list;
    std::optional<SoftwareFrame> screen;
    const bool sizedBefore = PictureSizes::enabled();
    if (drawn) {
        // As in the window: pictures at their size on screen, made before measuring.
        const Vec2 size = CanvasSpace::windowSize();
        screen.emplace(size.x >= 1 ? static_cast<int>(size.x) : 1280, size.y >= 1 ? static_cast<int>(size.y) : 720);
        PictureSizes::setEnabled(true);
        // Untimed, but these passes still advance the scene, so drawn samples start two steps
        // later than undrawn ones.
        for (int i = 0; i < 2; ++i) {
            engine.frame(1.0f / 60.0f);
            list.build(engine.runtime());
            screen->draw(list);
            PictureSizes::shared().waitIdle();
        }
    }
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(std::max(frames, 0)));
    for (int i = 0; i < frames; ++i) {
        const auto start = clock::now();
        engine.frame(1.0f / 60.0f);
        list.build(engine.runtime());
        if (screen) screen->draw(list);
        // The clock is read before the push, so storing a sample is not part of it.
        samples.push_back(std::chrono::duration<double, std::micro>(clock::now() - start).count());
    }
    PictureSizes::setEnabled(sizedBefore);
    result.frames = frames;
    result.triangles = list.triangleCount();
    result.medianMicros = percentile(samples, 50);
    result.p95Micros = percentile(samples, 95);
    return result;
}

int runFrameCost(Engine& engine, const std::string& scene, int frames, const std::function<void()>& before, bool drawn) {
    Runtime& runtime = engine.runtime();
    if (!runtime.hasScene(scene)) {
        Log::error(Log::cat("Frame cost: there is no scene named '", scene, "'"));
        return 2;
    }
    runtime.loadSceneNow(scene);
    if (before) before();
    // At least one frame, so the percentiles rest on a real sample.
    const FrameCostResult r = measureFrameCost(engine, std::max(frames, 1), drawn);
    std::printf("frame cost of %s over %d frames%s: median %.1f us, p95 %.1f us, %zu triangles\n", scene.c_str(),
                r.frames, drawn ? " drawn by the software renderer" : "", r.medianMicros, r.p95Micros, r.triangles);
    std::fflush(stdout);
    return 0;
}

} // namespace engine
