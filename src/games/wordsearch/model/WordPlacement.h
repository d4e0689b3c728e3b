#pragma once
// Where one word lies on a board: its first letter's cell and the row and
// column step from one letter to the next (each -1, 0 or +1, never both 0).
#include <cstdint>
#include <string>

#include "games/wordsearch/model/Position.h"
#include "games/wordsearch/model/Utf16.h"

namespace zintaro::wordsearch {

struct WordPlacement {
    std::string word; // UTF-8, exactly as placed
    Position startingPosition;
    std::int32_t verticalDirection = 0;
    std::int32_t horizontalDirection = 0;

    // Letters on the board: one per 16-bit code unit of the word.
    std::int32_t length() const { return static_cast<std::int32_t>(utf16Length(word)); }

    // Cell of letter i (0 is the first letter).
    Position letterPosition(std::int32_t i) const {
        return {startingPosition.row + i * verticalDirection, startingPosition.col + i * horizontalDirection};
    }

    // Cell of the last letter.
    Position endPosition() const { return letterPosition(length() - 1); }
};

} // namespace zintaro::wordsearch
