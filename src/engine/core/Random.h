#pragma once
// The process-wide random source. Seeded from the clock unless a seed is given;
// tests can replace the generator.
#include <cstdint>
#include <memory>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint32_t next() = 0; // uniform over the full 32-bit range
};

class Random {
public:
    // Uniform integer in [a, b): b excluded, a when b <= a.
    static int range(int a, int b);
    // Uniform float in [a, b], both ends included.
    static float range(float a, float b);
    // Uniform float in [0, 1].
    static float value();

    static void seed(uint64_t seed);
    static void seedFromClock();
    // Installs a replacement source (nullptr restores the default generator).
    static void setSource(std::shared_ptr<RandomSource> source);
    static RandomSource& source();
};

} // namespace engine
