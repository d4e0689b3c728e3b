#pragma once
// The word-search board: a grid of 16-bit characters and the words hidden in it.
// A finished board holds no blank cell (except where the frame-sliced creator
// found no filler letter for one); during generation blank cells are free.
#include <cstdint>
#include <string>
#include <vector>

#include "games/wordsearch/model/Position.h"
#include "games/wordsearch/model/WordPlacement.h"

namespace zintaro::wordsearch {

struct Board {
    static constexpr char16_t BlankChar = u' ';

    std::int32_t rowSize = 0;
    std::int32_t columnSize = 0;
    std::vector<std::string> usedWords;                // one per placement, same order
    std::vector<std::vector<char16_t>> boardCharacters; // rowSize rows of columnSize cells
    std::vector<WordPlacement> wordPlacements;          // in placement order

    // A board of the given size whose every cell is blank, with no words.
    static Board blank(std::int32_t rows, std::int32_t columns);

    // An independent board with the same sizes, words, placements and characters.
    Board copy() const;

    bool contains(std::int32_t row, std::int32_t col) const {
        return row >= 0 && col >= 0 && row < rowSize && col < columnSize;
    }
    char16_t at(Position p) const { return boardCharacters[p.row][p.col]; }

    // The `length` characters from `start` along the steps; cells outside the
    // board end the text early.
    std::u16string readLine(Position start, std::int32_t rowStep, std::int32_t colStep, std::int32_t length) const;

    // The characters a placement covers, as UTF-8 (equals the word on a sound board).
    std::string readPlacement(const WordPlacement& placement) const;
};

} // namespace zintaro::wordsearch
