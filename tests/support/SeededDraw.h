#pragma once
// Repeatable draws for the plain algorithms' tests: a generator of their own with the given seed.
#include <cstdint>

#include "engine/core/Random.h"

namespace testsupport {

inline engine::RandomDraw seededDraw(std::uint64_t seed) {
    return [generator = engine::RandomGenerator(seed)](int a, int b) mutable { return generator.range(a, b); };
}

} // namespace testsupport
