/*
 * Makes a seed from the high-resolution clock's current raw tick count.
 */
#include "wordsearch/BoardRandom.h"

#include <chrono>

namespace zintaro {

std::uint64_t BoardRandom::ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

} // namespace zintaro
