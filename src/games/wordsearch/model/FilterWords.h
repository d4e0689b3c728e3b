#pragma once
// The words that must never be readable on a board, in any of the eight directions.
#include <cstdint>
#include <string>
#include <vector>

#include "games/wordsearch/model/Board.h"

namespace zintaro::wordsearch {

class FilterWords {
public:
    FilterWords() = default;
    explicit FilterWords(const std::vector<std::string>& utf8Words);

    bool empty() const { return words_.empty(); }

    // True when some filter word reads through the cell (row, col), forwards or
    // backwards along one of the eight directions. A blank cell never matches,
    // so only letters already on the board can form a filter word.
    bool formsWordThrough(const Board& board, std::int32_t row, std::int32_t col) const;

private:
    std::vector<std::u16string> words_;
};

} // namespace zintaro::wordsearch
