#pragma once
// Values drawn at random and removed, the others keeping their order.
// takeRandom(exclude, ...) never picks the last `exclude` values, so a caller can
// append a rejected value at the tail and keep it out of the next draws.
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace zintaro::sudoku {

template <class T>
class RandomList {
public:
    explicit RandomList(engine::RandomDraw draw) : draw_(std::move(draw)) {}

    void append(T data) { items_.push_back(std::move(data)); }

    // Removes a random value among the first count - exclude and returns it.
    // When there is none: throws with "No values available" if asked to,
    // otherwise returns T's empty value and leaves the list as it is.
    T takeRandom(std::uint32_t exclude, bool throwErrorOnEmpty) {
        if (!isEmpty(exclude)) {
            const int n = draw_(0, count() - static_cast<std::int32_t>(exclude));
            T data = std::move(items_[static_cast<std::size_t>(n)]);
            items_.erase(items_.begin() + n);
            return data;
        }
        if (throwErrorOnEmpty) throw std::runtime_error("No values available");
        return T{};
    }

    bool isEmpty(std::uint32_t exclude) const { return exclude >= items_.size(); }
    std::int32_t count() const { return static_cast<std::int32_t>(items_.size()); }

private:
    std::vector<T> items_;
    engine::RandomDraw draw_;
};

} // namespace zintaro::sudoku
