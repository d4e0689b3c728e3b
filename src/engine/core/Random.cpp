/*
 * Holds the process-wide source and turns its integer draws into floats and seeds. Random's draws
 * all pass through the integer range, so an injected draw function or a fixed seed governs them
 * too.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <utility>

namespace engine {
namespace {

// A float draw is an integer draw in [0, 2^24]: evenly spaced values, each exact in a float.
constexpr int kFloatSteps = 1 << 24;

// Step 0 gives a, and half of kFloatSteps between 0 and 10 gives 5. Callers draw below kFloatSteps
// + 1 because the integer range leaves out its upper end.
float spread(float a, float b, int step) {
    return static_cast<float>(a + (static_cast<double>(b) - a) * (static_cast<double>(step) / kFloatSteps));
}

struct ProcessSource {
    RandomGenerator generator{RandomGenerator::clockSeed()};
    RandomDraw draw; // when set, every draw comes from it
};

ProcessSource& current() {
    static ProcessSource source;
    return source;
}

} // namespace

float RandomGenerator::range(float a, float b) { return spread(a, b, range(0, kFloatSteps + 1)); }

std::uint64_t RandomGenerator::clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

int Random::range(int a, int b) {
    ProcessSource& source = current();
    return drawFrom(source.draw, source.generator, a, b);
}

float Random::range(float a, float b) { return spread(a, b, range(0, kFloatSteps + 1)); }

float Random::value() { return range(0.0f, 1.0f); }

RandomDraw Random::draws() {
    return [](int a, int b) { return range(a, b); };
}

std::uint64_t Random::generatorSeed() {
    std::uint64_t seed = 0;
    // An int range cannot span 64 bits, so four 16-bit draws are joined, the first ending in the
    // top bits.
    for (int i = 0; i < 4; ++i) seed = (seed << 16) | static_cast<std::uint64_t>(range(0, 1 << 16));
    return seed;
}

// Replaces the whole source, so an injected draw function is dropped as well.
void Random::seed(std::uint64_t s) { current() = ProcessSource{RandomGenerator(s), {}}; }
void Random::seedFromClock() { seed(RandomGenerator::clockSeed()); }

void Random::setDraw(RandomDraw draw) {
    if (draw) current().draw = std::move(draw);
    else seedFromClock();
}

} // namespace engine
