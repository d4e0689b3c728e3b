#pragma once
// Frame-cost mode: how long a scene's frames take headless (a runtime step plus building the
// draw list, and with `drawn` drawing it too, on SDL's software renderer at the canvas size as
// the window draws without a GPU), printed as the median and the 95th percentile in
// microseconds.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct FrameCostResult {
    double medianMicros = 0;
    double p95Micros = 0;
    std::size_t triangles = 0; // in the last frame's draw list
    int frames = 0;
};

// Percentile (0..100) of a set of samples, by nearest rank; 0 for none.
double percentile(std::vector<double> samples, double pct);

// Measures an already loaded scene for `frames` frames of 1/60 s.
FrameCostResult measureFrameCost(Engine& engine, int frames, bool drawn = false);

// Loads `scene` and measures it; prints one line to standard output. Returns the exit code
// (2 for an unknown scene). `before` runs once the scene is loaded, before measuring (scripted
// input that brings the scene to the screen to measure).
int runFrameCost(Engine& engine, const std::string& scene, int frames, const std::function<void()>& before = {},
                 bool drawn = false);

} // namespace engine
