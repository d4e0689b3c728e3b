#pragma once
// One cell of a word-search board: row index into the grid, then column index.
#include <cstdint>

namespace zintaro::wordsearch {

struct Position {
    std::int32_t row = 0;
    std::int32_t col = 0;
};

} // namespace zintaro::wordsearch
