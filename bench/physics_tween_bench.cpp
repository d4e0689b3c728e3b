#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::GameObject* uiBox(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject* o = engine::GameObject::create(name, parent);
    auto* rt = o->addComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return o;
}

engine::BoxShape* boxShape(engine::GameObject* o, engine::Vec2 size, bool trigger) {
    auto* s = o->addComponent<engine::BoxShape>();
    s->size = size;
    s->isTrigger = trigger;
    return s;
}

} // namespace

// A physics step of the largest maze: 25 × 18 tiles of 570/18 units, each with four wall
// shapes (solid where the maze has a wall, a trigger area where it has none) and a trigger area
// of its own, seven key trigger areas, and the ball under a target joint that keeps moving.
static void BM_MazePhysicsStep(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject* canvas = engine::Canvas::create("Canvas");
    const float cell = 570.0f / 18.0f;
    engine::GameObject* board = uiBox("Board", canvas, {640, 360}, {25 * cell, 18 * cell});
    unsigned seed = 7;
    auto coin = [&] { return (seed = seed * 1103515245u + 12345u) >> 16 & 1u; };
    for (int z = 0; z < 18; ++z)
        for (int x = 0; x < 25; ++x) {
            engine::GameObject* tile = uiBox("Tile", board,
                                             {(x + 0.5f) * cell, (z + 0.5f) * cell}, {cell, cell});
            boxShape(tile, {cell, cell}, true);
            const engine::Vec2 at[4] = {{0, cell / 2}, {0, -cell / 2}, {cell / 2, 0}, {-cell / 2, 0}};
            static const char* const kSides[4] = {"N", "S", "E", "W"};
            for (int side = 0; side < 4; ++side) {
                const engine::Vec2 size = side < 2 ? engine::Vec2{cell + 10, 5} : engine::Vec2{5, cell + 10};
                engine::GameObject* wall = engine::GameObject::create(kSides[side], tile);
                wall->transform().setLocalPosition(at[side]);
                boxShape(wall, size, coin() == 0);
            }
            if ((x * 7 + z * 3) % 64 == 0) boxShape(uiBox("key", tile, {0, 0}, {cell - 10, cell - 10}), {cell - 10, cell - 10}, true);
        }
    engine::GameObject* ball = uiBox("Ball", board, {cell / 2, cell / 2}, {cell * 0.8f, cell * 0.8f});
    auto* body = ball->addComponent<engine::Body>();
    body->gravityScale = 0;
    body->bullet = true;
    ball->addComponent<engine::CircleShape>()->radius = cell * 0.4f;
    auto* joint = ball->addComponent<engine::TargetJoint>();
    engine.frame();
    int shapes = static_cast<int>(engine.physics().shapes().size());
    float angle = 0;
    const bool firstOfFrame = state.range(0) != 0;
    for (auto _ : state) {
        angle += 0.05f;
        joint->setTarget({640 + 300 * std::cos(angle), 360 + 200 * std::sin(angle)});
        // The first tick of a frame checks every shape for moves; the frame's further ticks do not.
        if (firstOfFrame) engine.physics().recheckShapes();
        engine.physics().step(1.0f / 120.0f);
    }
    state.counters["shapes"] = shapes;
}
BENCHMARK(BM_MazePhysicsStep)->ArgName("firstOfFrame")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame of 1,000 running tweens (positions, scales and rotations on plain objects).
static void BM_ThousandTweens(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* o = engine::GameObject::create("Tweened");
        switch (i % 3) {
        case 0: engine::Tween::positionX(*o, engine::Ease::CubicOut, 0, 100, 1e9f, false, engine::LoopType::Reverse); break;
        case 1: engine::Tween::scaleX(*o, engine::Ease::CubicIn, 1, 2, 1e9f, engine::LoopType::Reverse); break;
        default: engine::Tween::rotateZ(*o, engine::Ease::Linear, 0, 90, 1e9f, engine::LoopType::Reverse); break;
        }
    }
    runtime.step(1.0f / 60.0f);
    for (auto _ : state) runtime.step(1.0f / 60.0f);
}
BENCHMARK(BM_ThousandTweens)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
