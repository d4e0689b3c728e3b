// Cost of painting one turned figure as Shapes does: a 180 x 180 picture of an opaque rounded
// shape with clear margins, painted about 92 px across, turned 37 degrees, plain and tinted.
// "s/px" is the time per pixel of the painted rectangle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/TurnedQuad.h"

namespace {

using namespace engine;

// An opaque rounded square, its edge smoothed over a texel, 20 texels of clear margin.
Bitmap roundedShape() {
    constexpr int size = 180, margin = 20, radius = 30;
    Bitmap b(size, size);
    const float lo = margin + radius, hi = size - margin - radius;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float dx = std::max({lo - px, px - hi, 0.0f}), dy = std::max({lo - py, py - hi, 0.0f});
            const float inside = static_cast<float>(radius) - std::hypot(dx, dy) + 0.5f;
            const float a = std::clamp(inside, 0.0f, 1.0f);
            if (a <= 0) continue;
            b.set(x, y, Rgba{static_cast<uint8_t>(60 + x / 2), static_cast<uint8_t>(200 - y / 2), 140,
                             static_cast<uint8_t>(std::lround(a * 255))});
        }
    return b;
}

TurnedQuad turned(Rgba tint) {
    constexpr float side = 92, degrees = 37, cx = 203.3f, cy = 151.7f;
    const float c = std::cos(degrees * 3.14159265f / 180) * side / 2, s = std::sin(degrees * 3.14159265f / 180) * side / 2;
    // Corners around the shape: the picture's top-left, top-right, bottom-right, bottom-left.
    const Vec2 at[4] = {{cx - c + s, cy - s - c}, {cx + c + s, cy + s - c}, {cx + c - s, cy + s + c}, {cx - c - s, cy - s + c}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return *TurnedQuad::of(at, uv, tint);
}

void BM_TurnedQuad(benchmark::State& state) {
    const Bitmap picture = roundedShape();
    const Rgba tint = state.range(0) ? Rgba{255, 180, 90, 200} : Rgba{255, 255, 255, 255};
    const TurnedQuad quad = turned(tint);
    TurnedPixels out;
    int64_t pixels = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(paintTurned(picture, quad, 0, 0, 1280, 720, out));
        benchmark::DoNotOptimize(out.argb.data());
        pixels += static_cast<int64_t>(out.argb.size());
    }
    state.SetItemsProcessed(pixels);
    state.SetBytesProcessed(pixels * 4);
    state.counters["s/px"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TurnedQuad)->ArgName("tinted")->Arg(0)->Arg(1);

} // namespace
