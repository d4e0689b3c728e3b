/*
 * Supplies seeds for BoardRandom, either from the tick count of the high-resolution clock or from
 * two draws of the engine's process-wide random source.
 */
#include "games/wordsearch/BoardRandom.h"

#include <chrono>

#include "engine/core/Random.h"

namespace zintaro {

std::uint64_t BoardRandom::ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

std::uint64_t BoardRandom::SeedFromProcessSource() {
    auto& source = engine::Random::source();
    const std::uint64_t high = source.next();
    return (high << 32) | source.next();
}

} // namespace zintaro
