/*
 * Checks the question FilterWords answers for one cell: does a filter word run through it,
 * whichever letter of the word it holds and whichever way the word reads?
 */
#include <gtest/gtest.h>

#include "games/wordsearch/model/Board.h"
#include "games/wordsearch/model/FilterWords.h"
#include "games/wordsearch/model/WordDirections.h"

namespace zintaro::wordsearch {
namespace {

TEST(FilterWords, FindsAWordThroughEachOfItsCellsInEveryDirection) {
    const FilterWords filters({"cat"});
    for (const auto& d : kWordDirections) {
        Board board = Board::blank(7, 7);
        const std::u16string word = u"cat";
        // Starting at the centre, three letters stay within rows and columns 1 to 5, so each
        // direction fits.
        for (int k = 0; k < 3; ++k) board.boardCharacters[3 + k * d.row][3 + k * d.col] = word[k];
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(filters.formsWordThrough(board, 3 + k * d.row, 3 + k * d.col))
                << "direction " << d.row << "," << d.col << " letter " << k;
        // A letter elsewhere that is not on the word's line is not part of it.
        board.boardCharacters[3 - d.row][3 - d.col] = u'c';
        // The line now reads "ccat": the new "c" is followed by another "c", so the match starting
        // one step on must not count for this cell.
        EXPECT_FALSE(filters.formsWordThrough(board, 3 - d.row, 3 - d.col));
        EXPECT_FALSE(filters.formsWordThrough(board, 0 == d.row ? 0 : 6, 0)); // a blank cell never matches
    }
}

TEST(FilterWords, NeedsEveryLetterAndTheExactCase) {
    Board board = Board::blank(1, 5);
    board.boardCharacters[0] = {u'x', u'c', u'a', u' ', u'x'};
    EXPECT_FALSE(FilterWords({"cat"}).formsWordThrough(board, 0, 1)); // "t" still free
    board.boardCharacters[0][3] = u't';
    EXPECT_TRUE(FilterWords({"cat"}).formsWordThrough(board, 0, 1));
    EXPECT_TRUE(FilterWords({"tac"}).formsWordThrough(board, 0, 3)); // read backwards
    EXPECT_FALSE(FilterWords({"CAT"}).formsWordThrough(board, 0, 2));
    // An empty filter word must match nothing, or every cell would be refused.
    EXPECT_FALSE(FilterWords({""}).formsWordThrough(board, 0, 2));
    // Entries that do not match must not end the search before the one-letter word "x".
    EXPECT_TRUE(FilterWords({"", "zz", "x"}).formsWordThrough(board, 0, 4));
}

} // namespace
} // namespace zintaro::wordsearch
