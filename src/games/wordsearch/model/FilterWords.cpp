/*
 * Keeps the filter words as 16-bit units, the form of the grid cells, and tests whether one reads
 * through a given cell. The generator calls the test after writing a letter, so the search covers
 * only lines through that cell, not the whole board.
 */
#include "games/wordsearch/model/FilterWords.h"

#include "games/wordsearch/model/Utf16.h"
#include "games/wordsearch/model/WordDirections.h"

namespace zintaro::wordsearch {

FilterWords::FilterWords(const std::vector<std::string>& utf8Words) {
    words_.reserve(utf8Words.size());
    for (const auto& w : utf8Words) {
        // An empty filter word can never match, so it is not kept at all.
        if (!w.empty()) words_.push_back(toUtf16(w));
    }
}

bool FilterWords::formsWordThrough(const Board& board, std::int32_t row, std::int32_t col) const {
    const char16_t c = board.boardCharacters[row][col];
    if (c == Board::BlankChar) return false;
    const auto& grid = board.boardCharacters;
    for (const auto& word : words_) {
        const auto length = static_cast<std::int32_t>(word.size());
        for (std::int32_t k = 0; k < length; ++k) {
            // Each position where the word has this letter is tried, since a repeated letter can
            // put the cell at several places in the word.
            if (word[k] != c) continue;
            for (const auto& d : kWordDirections) {
                // The filter word would start k steps before this cell.
                const std::int32_t startRow = row - k * d.row;
                // For k = 2 going right from column 5, the word would start at column 3.
                const std::int32_t startCol = col - k * d.col;
                std::int32_t i = 0;
                for (; i < length; ++i) {
                    const std::int32_t r = startRow + i * d.row;
                    const std::int32_t cc = startCol + i * d.col;
                    // The bounds test must come first, because the computed start may lie outside
                    // the grid.
                    if (!board.contains(r, cc) || grid[r][cc] != word[i]) break;
                }
                if (i == length) return true;
            }
        }
    }
    return false;
}

} // namespace zintaro::wordsearch
