#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

// The cost of one empty frame of the runtime: the floor under every scene.
static void BM_EmptyFrame(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < 200; ++i) engine::GameObject::create("o" + std::to_string(i));
    for (auto _ : state) runtime.step(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame);
