#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/tools/TestScene.h"

// One frame of a busy screen headless: a runtime step (input, layout, components) and
// building the draw list of 200 images and 100 texts. Pictures and text bitmaps are made on
// the first frames and cached, as in the real program.
static void BM_BusySceneFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.runtime().registerScene(engine::kBusyTestScene, [] { engine::buildBusyTestScene(200, 100); }, false);
    engine.runtime().loadSceneNow(engine::kBusyTestScene);
    engine::DrawList list;
    for (int i = 0; i < 3; ++i) {
        engine.frame(1.0f / 60.0f);
        list.build(engine.runtime());
    }
    for (auto _ : state) {
        engine.frame(1.0f / 60.0f);
        list.build(engine.runtime());
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The draw list alone, for the same screen.
static void BM_BusySceneDrawList(benchmark::State& state) {
    engine::Engine engine;
    engine.runtime().registerScene(engine::kBusyTestScene, [] { engine::buildBusyTestScene(200, 100); }, false);
    engine.runtime().loadSceneNow(engine::kBusyTestScene);
    engine.frame(1.0f / 60.0f);
    engine::DrawList list;
    list.build(engine.runtime());
    for (auto _ : state) {
        list.build(engine.runtime());
        benchmark::DoNotOptimize(list.vertices().data());
    }
}
BENCHMARK(BM_BusySceneDrawList)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
