#pragma once
// The random draws of the generators. A generator owns a RandomGenerator (64-bit splitmix),
// seeded once from the process-wide source, so a run with a fixed seed repeats and a worker
// thread never touches the main thread's source. Tests replace the draws with a RandomDraw.
#include <cstdint>
#include <functional>

namespace zintaro {

// A uniform integer in [a, b); a when b <= a.
using RandomDraw = std::function<int(int, int)>;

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

    // A seed taken from the high-resolution clock.
    static std::uint64_t clockSeed();
    // A seed drawn from the process-wide random source (main thread only): the clock unless the
    // program fixed a seed, so seeded runs repeat.
    static std::uint64_t seedFromProcessSource();

private:
    std::uint64_t state_;
};

// A draw from the injected function when there is one, else from the generator.
inline int drawFrom(const RandomDraw& draw, RandomGenerator& generator, int a, int b) {
    return draw ? draw(a, b) : generator.range(a, b);
}

// A draw from the injected function when there is one, else from the process-wide source (main
// thread only).
int drawOrProcess(const RandomDraw& draw, int a, int b);

} // namespace zintaro
