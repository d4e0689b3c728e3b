#pragma once
// A small, fast pseudo-random generator (64-bit splitmix). Each board
// generation owns one, so the worker thread never touches the process-wide
// source; the Sudoku and maze generators use one too.
#include <cstdint>

namespace zintaro {

class BoardRandom {
public:
    explicit BoardRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform integer in [0, n); 0 when n <= 0. Multiply-and-shift with
    // rejection of the few biased products, so a draw rarely divides.
    std::int32_t Range(std::int32_t n) {
        if (n <= 1) return 0;
        const std::uint32_t span = static_cast<std::uint32_t>(n);
        std::uint64_t product = (Next() >> 32) * span;
        if (static_cast<std::uint32_t>(product) < span) {
            const std::uint32_t threshold = (0u - span) % span;
            while (static_cast<std::uint32_t>(product) < threshold) product = (Next() >> 32) * span;
        }
        return static_cast<std::int32_t>(product >> 32);
    }

    // A seed taken from the high-resolution clock.
    static std::uint64_t ClockSeed();
    // A seed drawn from the process-wide random source (main thread only): the
    // clock unless the program fixed a seed, so seeded runs repeat.
    static std::uint64_t SeedFromProcessSource();

private:
    std::uint64_t state_;
};

} // namespace zintaro
