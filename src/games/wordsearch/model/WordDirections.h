#pragma once
// The eight straight directions of the word search as (row step, column step),
// always in this order; every draw of a direction indexes this table.
#include <array>
#include <cstdint>

namespace zintaro::wordsearch {

struct WordDirection {
    std::int32_t row;
    std::int32_t col;
};

inline constexpr std::array<WordDirection, 8> kWordDirections{{
    {-1, -1}, {-1, 0}, {-1, +1}, {0, +1}, {+1, +1}, {+1, 0}, {+1, -1}, {0, -1},
}};

} // namespace zintaro::wordsearch
