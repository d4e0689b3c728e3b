#include <gtest/gtest.h>

#include "games/wordsearch/screens/CharacterGrid.h"

namespace zintaro::wordsearch {
namespace {

TEST(WordSearchGrid, SnapsALineToTheEightDirectionsInsideTheColumns) {
    struct Case { Position start, target, end; };
    const Case cases[] = {
        {{0, 0}, {0, 0}, {0, 0}},  // one cell
        {{0, 0}, {2, 5}, {0, 5}},  // 5 right 2 down: horizontal
        {{0, 0}, {2, 4}, {2, 2}},  // 4 right 2 down: the tie goes to the diagonal
        {{0, 0}, {3, 1}, {3, 0}},  // 1 right 3 down: vertical
        {{5, 5}, {3, 4}, {3, 3}},  // up and a little left: the up-left diagonal
        {{0, 1}, {2, 0}, {1, 0}},  // the left edge cuts the diagonal to one step
        {{0, 8}, {3, 11}, {1, 9}}, // the right edge of a 10-column board
    };
    for (const Case& c : cases) {
        const Position end = CharacterGrid::snapEnd(c.start, c.target, 10);
        EXPECT_EQ(end.row, c.end.row) << c.target.row << "," << c.target.col;
        EXPECT_EQ(end.col, c.end.col) << c.target.row << "," << c.target.col;
    }
}

} // namespace
} // namespace zintaro::wordsearch
