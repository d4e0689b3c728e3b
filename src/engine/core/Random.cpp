/*
 * Draws integers and floats from one process-wide source, created from the clock on first use.
 * Each draw asks for the current source, so seeding or installing another one takes effect from
 * the next draw on.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {
class MersenneSource final : public RandomSource {
public:
    // The generator takes a 32-bit seed, so the upper half is folded into the lower one and still
    // counts.
    explicit MersenneSource(uint64_t seed) : gen_(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))) {}
    uint32_t next() override { return static_cast<uint32_t>(gen_()); }

private:
    std::mt19937 gen_;
};

uint64_t clockSeed() {
    return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

std::shared_ptr<RandomSource>& current() {
    static std::shared_ptr<RandomSource> source = std::make_shared<MersenneSource>(clockSeed());
    return source;
}
} // namespace

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Widened before subtracting, since b - a can exceed int: -2000000000 to 2000000000 spans
    // 4000000000.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps the draw uniform for spans that do not divide 2^32.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t x;
    // For a span of 10 the limit is 4294967290, so the top 6 values are drawn again.
    do {
        x = source().next();
    } while (x >= limit);
    return static_cast<int>(a + static_cast<int64_t>(x % span));
}

float Random::range(float a, float b) {
    const double t = static_cast<double>(source().next()) / 4294967295.0; // [0, 1] both ends
    return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

float Random::value() { return range(0.0f, 1.0f); }

void Random::seed(uint64_t s) { current() = std::make_shared<MersenneSource>(s); }
void Random::seedFromClock() { seed(clockSeed()); }

void Random::setSource(std::shared_ptr<RandomSource> s) {
    if (s) current() = std::move(s);
    else seedFromClock();
}

RandomSource& Random::source() { return *current(); }

} // namespace engine
