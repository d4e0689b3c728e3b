#include "games/wordsearch/model/Board.h"

#include <algorithm>

#include "games/wordsearch/model/Utf16.h"

namespace zintaro::wordsearch {

Board Board::blank(std::int32_t rows, std::int32_t columns) {
    Board board;
    board.rowSize = rows;
    board.columnSize = columns;
    // Always `rows` rows, even when they hold no cell, so a reader walking
    // rowSize rows never runs off the grid.
    if (rows > 0)
        board.boardCharacters.assign(static_cast<std::size_t>(rows),
                                     std::vector<char16_t>(static_cast<std::size_t>(std::max(columns, 0)), BlankChar));
    return board;
}

Board Board::copy() const {
    // Every list is a value here, so the member-wise copy already is a deep one;
    // placements are never changed once made, so copying them is as good as sharing.
    return *this;
}

std::u16string Board::readLine(Position start, std::int32_t rowStep, std::int32_t colStep, std::int32_t length) const {
    std::u16string text;
    for (std::int32_t i = 0; i < length; ++i) {
        const std::int32_t r = start.row + i * rowStep;
        const std::int32_t c = start.col + i * colStep;
        if (!contains(r, c)) break;
        text.push_back(boardCharacters[r][c]);
    }
    return text;
}

std::string Board::readPlacement(const WordPlacement& placement) const {
    return toUtf8(readLine(placement.startingPosition, placement.verticalDirection, placement.horizontalDirection,
                           placement.length()));
}

} // namespace zintaro::wordsearch
