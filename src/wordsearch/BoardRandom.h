#pragma once
// The pseudo-random generator of one board generation (64-bit splitmix). Each
// generation owns one, so the worker thread never touches the process-wide source.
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

    // Uniform integer in [0, n); 0 when n <= 0.
    std::int32_t Range(std::int32_t n) {
        if (n <= 1) return 0;
        const std::uint64_t span = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span; // rejection keeps the draw uniform
        std::uint64_t x;
        do {
            x = Next();
        } while (x >= limit);
        return static_cast<std::int32_t>(x % span);
    }

    // A seed taken from the high-resolution clock.
    static std::uint64_t ClockSeed();

private:
    std::uint64_t state_;
};

} // namespace zintaro
