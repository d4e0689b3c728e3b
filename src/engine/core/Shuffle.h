#pragma once
// The in-place shuffle: for i = 0 … n−1, element i swaps with one drawn uniformly from [i, n).
// Draws come from the process-wide random source unless a draw is given (a plain algorithm's,
// or a worker thread's own).
#include <span>
#include <utility>

#include "engine/core/Random.h"

namespace engine {

template <class T, std::size_t N, class Draw>
void shuffleWith(std::span<T, N> items, Draw&& draw) { // draw(a, b): uniform in [a, b)
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) std::swap(items[i], items[draw(i, n)]);
}

template <class Container>
void shuffle(Container& items) {
    shuffleWith(std::span(items), [](int a, int b) { return Random::range(a, b); });
}

} // namespace engine
