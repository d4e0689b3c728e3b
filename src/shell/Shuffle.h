#pragma once
// The shared in-place shuffle: for i = 0 … n−1, element i swaps with one drawn uniformly from
// [i, n). Draws come from the process-wide random source unless a generator is given (a worker
// thread passes its own).
#include <random>
#include <span>
#include <utility>

#include "engine/core/Random.h"

namespace zintaro {

template <class T, std::size_t N, class Draw>
void shuffleWith(std::span<T, N> items, Draw&& draw) { // draw(a, b): uniform in [a, b)
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) std::swap(items[i], items[draw(i, n)]);
}

template <class Container>
void shuffle(Container& items) {
    shuffleWith(std::span(items), [](int a, int b) { return engine::Random::range(a, b); });
}

template <class Container, class Generator>
void shuffle(Container& items, Generator& generator) {
    shuffleWith(std::span(items), [&generator](int a, int b) {
        return std::uniform_int_distribution<int>(a, b - 1)(generator);
    });
}

} // namespace zintaro
