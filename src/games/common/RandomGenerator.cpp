/*
 * Supplies seeds from the clock or the process-wide source, and draws from that source when no
 * function is injected.
 */
#include "games/common/RandomGenerator.h"

#include <chrono>

#include "engine/core/Random.h"

namespace zintaro {

std::uint64_t RandomGenerator::clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

std::uint64_t RandomGenerator::seedFromProcessSource() {
    auto& source = engine::Random::source();
    // Drawn in its own statement because the operands of | have no fixed order.
    const std::uint64_t high = source.next();
    return (high << 32) | source.next();
}

int drawOrProcess(const RandomDraw& draw, int a, int b) { return draw ? draw(a, b) : engine::Random::range(a, b); }

} // namespace zintaro
