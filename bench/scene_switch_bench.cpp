#include <benchmark/benchmark.h>

#include "app/SceneList.h"
#include "engine/Engine.h"
#include "engine/gfx/EmojiRenderer.h"
#include "engine/gfx/Picture.h"
#include "engine/gfx/PictureCatalog.h"

namespace {

// A switch to the scene at position range(0) of the scene list, headless: building it and its
// first frame, the time a child waits for less the window's drawing. range(1) 0: every
// picture made from nothing (the first visit of a scene before anything was made); 1: the
// catalogue's pictures made before (what the start-up warm-up leaves).
void firstSceneSwitch(benchmark::State& state) {
    engine::Engine engine;
    zintaro::registerScenes(engine.runtime());
    const std::vector<std::string> scenes = engine.runtime().sceneList();
    const auto position = static_cast<std::size_t>(state.range(0));
    if (position >= scenes.size()) {
        state.SkipWithError("past the end of the scene list");
        return;
    }
    const std::string& scene = scenes[position];
    state.SetLabel(scene);
    for (auto _ : state) {
        state.PauseTiming();
        engine.runtime().loadSceneNow("ParentalScreen");
        engine.frame(1.0f / 60.0f);
        engine::Pictures::clearCache();
        engine::EmojiRenderer::shared().clearCache();
        if (state.range(1) == 1)
            for (const std::string& name : engine::PictureCatalog::names()) engine::Pictures::get(name);
        state.ResumeTiming();
        engine.runtime().loadSceneNow(scene);
        engine.frame(1.0f / 60.0f);
    }
}

} // namespace

BENCHMARK(firstSceneSwitch)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 14, 1), {0, 1}}) // the start screen, the menu, the parents' area, twelve games
    ->ArgNames({"scene", "warm"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
