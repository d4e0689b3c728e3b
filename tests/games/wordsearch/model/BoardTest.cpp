/*
 * Checks that a Board behaves as a plain value: a changed copy leaves its source alone, odd sizes
 * still give a well-formed grid, and a placement is measured in letters, not bytes.
 */
#include <gtest/gtest.h>

#include "games/wordsearch/model/Board.h"

namespace zintaro::wordsearch {
namespace {

TEST(Board, CopyIsIndependentOfTheOriginal) {
    Board board = Board::blank(2, 3);
    board.boardCharacters[0] = {u'c', u'a', u't'};
    board.usedWords = {"cat"};
    board.wordPlacements = {WordPlacement{"cat", {0, 0}, 0, 1}};

    Board copy = board.copy();
    copy.boardCharacters[0][0] = u'x';
    copy.usedWords.push_back("dog");
    copy.wordPlacements.clear();

    EXPECT_EQ(board.boardCharacters[0][0], u'c');
    EXPECT_EQ(board.usedWords.size(), 1u);
    ASSERT_EQ(board.wordPlacements.size(), 1u);
    EXPECT_EQ(copy.rowSize, 2);
    EXPECT_EQ(copy.columnSize, 3);
    // Reads the cells back through the stored placement, so it needs both intact: a cell shared
    // with the copy would give "xat" here.
    EXPECT_EQ(board.readPlacement(board.wordPlacements[0]), "cat");
}

TEST(Board, BlankBoardHasRowSizeRowsOfColumnSizeBlankCells) {
    struct Case {
        int rows, cols;
        size_t rowsMade, cellsPerRow;
    };
    // Negative sizes stay as given in rowSize and columnSize, but count as zero when cells are
    // made: 3 by -2 gives three empty rows, -1 by 3 gives none.
    const Case cases[] = {{2, 4, 2, 4}, {3, 0, 3, 0}, {3, -2, 3, 0}, {0, 5, 0, 0}, {-1, 3, 0, 0}};
    for (const Case& c : cases) {
        const Board board = Board::blank(c.rows, c.cols);
        EXPECT_EQ(board.rowSize, c.rows);
        EXPECT_EQ(board.columnSize, c.cols);
        ASSERT_EQ(board.boardCharacters.size(), c.rowsMade) << c.rows << "x" << c.cols;
        for (const auto& row : board.boardCharacters) {
            EXPECT_EQ(row.size(), c.cellsPerRow) << c.rows << "x" << c.cols;
            for (char16_t ch : row) EXPECT_EQ(ch, Board::BlankChar);
        }
    }
}

TEST(Board, PlacementEndsAtItsLastLetter) {
    const WordPlacement p{"ñandú", {4, 1}, -1, +1}; // five letters, seven bytes
    EXPECT_EQ(p.length(), 5);
    // Five letters take four steps from the start cell: row 4 - 4 = 0, column 1 + 4 = 5.
    EXPECT_EQ(p.endPosition().row, 0);
    EXPECT_EQ(p.endPosition().col, 5);
}

} // namespace
} // namespace zintaro::wordsearch
