#pragma once
// Random draws: one generator, one way to hand draws to a plain algorithm, and the process-wide
// source the scenes draw from (seeded from the clock unless the program fixes a seed).
//
// Every step from the seed to a number in a range is our own code (no standard distribution,
// whose results differ between standard libraries), so `--seed` gives the same boards with every
// compiler.
#include <cstdint>
#include <functional>

namespace engine {

// A uniform integer in [a, b); a when b <= a. Plain algorithms take their draws as one of these
// (or own a RandomGenerator), so a test can script them.
using RandomDraw = std::function<int(int a, int b)>;

// The generator: 64-bit splitmix. Small, fast and copyable, so a worker thread or a component
// can own one and never touch the process-wide source.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform integer in [0, n); 0 when n <= 0. Multiply-and-shift with rejection of the few
    // biased products, so a draw rarely divides.
    std::int32_t range(std::int32_t n) {
        if (n <= 1) return 0;
        const std::uint32_t span = static_cast<std::uint32_t>(n);
        std::uint64_t product = (next() >> 32) * span;
        if (static_cast<std::uint32_t>(product) < span) {
            const std::uint32_t threshold = (0u - span) % span;
            while (static_cast<std::uint32_t>(product) < threshold) product = (next() >> 32) * span;
        }
        return static_cast<std::int32_t>(product >> 32);
    }
    // Uniform integer in [a, b); a when b <= a.
    int range(int a, int b) { return b <= a ? a : a + range(b - a); }
    // Uniform float in [a, b], both ends included.
    float range(float a, float b);

    // A seed taken from the high-resolution clock.
    static std::uint64_t clockSeed();

private:
    std::uint64_t state_;
};

// A draw from the injected function when there is one, else from the generator.
inline int drawFrom(const RandomDraw& draw, RandomGenerator& generator, int a, int b) {
    return draw ? draw(a, b) : generator.range(a, b);
}

// The process-wide source (main thread only).
class Random {
public:
    // Uniform integer in [a, b): b excluded, a when b <= a.
    static int range(int a, int b);
    // Uniform float in [a, b], both ends included.
    static float range(float a, float b);
    // Uniform float in [0, 1].
    static float value();
    // The process-wide draws, for a plain algorithm a scene runs on the main thread.
    static RandomDraw draws();
    // A seed for a generator of its own, drawn from this source, so a run with a fixed seed
    // repeats.
    static std::uint64_t generatorSeed();

    static void seed(std::uint64_t seed);
    static void seedFromClock();
    // Replaces every draw of this source, the float ones included (tests); an empty draw
    // restores a generator seeded from the clock.
    static void setDraw(RandomDraw draw);
};

} // namespace engine
