#pragma once
// A grid coordinate of the maze: x is the column, z the row.
#include <cstdint>

namespace zintaro::maze {

struct IntVector2 {
    std::int32_t x = 0;
    std::int32_t z = 0;

    friend constexpr IntVector2 operator+(IntVector2 a, IntVector2 b) { return {a.x + b.x, a.z + b.z}; }
    friend constexpr bool operator==(IntVector2 a, IntVector2 b) = default;
};

} // namespace zintaro::maze
