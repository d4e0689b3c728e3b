#include <gtest/gtest.h>

#include <vector>

#include "games/sudoku/SudokuBoard.h"
#include "games/sudoku/SudokuLayout.h"
#include "games/sudoku/SudokuRules.h"

namespace zintaro::sudoku {
namespace {

using Grid = SudokuRules::Grid;

// A full, valid grid: row r is 1..9 shifted by 3r + r/3.
Grid patternGrid() {
    Grid g{};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) g[r][c] = (3 * r + r / 3 + c) % 9 + 1;
    return g;
}

TEST(SudokuRules, ADigitBreaksARuleOnlyWhenItsRowColumnOrBoxHoldsItAgain) {
    const Grid valid = patternGrid();
    ASSERT_TRUE(SudokuRules::isValidFull(valid));
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) EXPECT_FALSE(SudokuRules::breaksRule(valid, r, c));

    struct Case { const char* what; int r1, c1, r2, c2; };
    // The same digit twice: in one row, in one column, in one box only (other row and column).
    for (const Case k : {Case{"row", 4, 0, 4, 8}, Case{"column", 0, 6, 8, 6}, Case{"box", 3, 3, 5, 5}}) {
        SCOPED_TRACE(k.what);
        Grid g{};
        g[k.r1][k.c1] = 7;
        g[k.r2][k.c2] = 7;
        EXPECT_TRUE(SudokuRules::breaksRule(g, k.r1, k.c1));
        EXPECT_TRUE(SudokuRules::breaksRule(g, k.r2, k.c2));
        const auto flags = SudokuRules::ruleBreakers(g);
        int count = 0;
        for (const auto& row : flags)
            for (bool f : row) count += f;
        EXPECT_EQ(count, 2);
        EXPECT_FALSE(SudokuRules::isValidFull(g)) << "it has empty cells";
    }
    Grid apart{};
    apart[0][0] = 7;
    apart[4][4] = 7; // other row, column and box
    EXPECT_FALSE(SudokuRules::breaksRule(apart, 0, 0));
    EXPECT_FALSE(SudokuRules::breaksRule(apart, 1, 1)) << "an empty cell breaks nothing";
    EXPECT_FALSE(SudokuRules::breaksRule(apart, 9, 0)) << "outside the grid";
}

TEST(SudokuRules, AnyValidFullGridThatKeepsTheGivensSolvesThePuzzle) {
    const Grid key = patternGrid();
    Grid givens{};
    givens[0][0] = key[0][0];
    givens[8][8] = key[8][8];
    EXPECT_TRUE(SudokuRules::solves(key, givens));

    // Digits 1 and 2 swapped everywhere: still valid, but it changes the given in row 0.
    Grid swapped = key;
    for (auto& row : swapped)
        for (auto& d : row) d = d == 1 ? 2 : d == 2 ? 1 : d;
    ASSERT_TRUE(SudokuRules::isValidFull(swapped));
    EXPECT_FALSE(SudokuRules::solves(swapped, givens)) << "the given 1 at the top left is gone";
    Grid otherGivens{};
    otherGivens[0][2] = key[0][2]; // a 3, which the swap keeps
    EXPECT_TRUE(SudokuRules::solves(swapped, otherGivens));

    Grid wrong = key;
    std::swap(wrong[0][3], wrong[0][4]); // the row stays whole, two columns break
    EXPECT_FALSE(SudokuRules::solves(wrong, Grid{}));
    Grid outOfRange = key;
    outOfRange[2][2] = 10;
    EXPECT_FALSE(SudokuRules::isValidFull(outOfRange));

    for (std::uint64_t seed = 1; seed <= 5; ++seed) EXPECT_TRUE(SudokuRules::isValidFull(SudokuBoard(seed).grid()));
}

using Box = SudokuLayout::Box;

bool overlap(const Box& a, const Box& b) {
    constexpr float e = 0.01f;
    return a.x + a.w > b.x + e && b.x + b.w > a.x + e && a.y + a.h > b.y + e && b.y + b.h > a.y + e;
}

// Wide, 4:3 (a panel two buttons wide), very wide, square, the 800 x 1280 window, a 720 x 1280
// phone and narrower still:
// every part inside the canvas, none over another or over the exit corner, the grid square,
// the shape chosen by the canvas, and the tap targets as big as the shape allows.
TEST(SudokuLayout, FitsEveryCanvasShapeWithoutOverlaps) {
    struct Case { float width; bool stacked; float minCell, minButton; };
    const Case cases[] = {{1280, false, 69, 96}, {960, false, 65, 65}, {2560, false, 69, 96},
                          {720, false, 45, 45}, {450, true, 37, 64},  {405, true, 38, 64},
                          {300, true, 29, 52}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "width " << k.width);
        const float h = 720;
        const SudokuLayout l = SudokuLayout::make(k.width, h);
        EXPECT_EQ(l.stacked, k.stacked);
        EXPECT_NEAR(l.grid.w, l.grid.h, 0.01f);
        EXPECT_NEAR(l.cellSide, l.grid.w / SudokuLayout::kGridUnits, 0.01f);
        EXPECT_GE(l.cellSide, k.minCell);
        EXPECT_GE(l.buttonSide, k.minButton);
        std::vector<Box> parts = {l.grid, l.erase, l.help, l.check, l.clock};
        for (const Box& d : l.digits) parts.push_back(d);
        if (!l.title.empty()) parts.push_back(l.title);
        const Box exitCorner{0, h - SudokuLayout::kExitHeight, SudokuLayout::kExitWidth, SudokuLayout::kExitHeight};
        for (size_t i = 0; i < parts.size(); ++i) {
            const Box& p = parts[i];
            EXPECT_FALSE(p.empty()) << i;
            EXPECT_GE(p.x, -0.01f) << i;
            EXPECT_GE(p.y, -0.01f) << i;
            EXPECT_LE(p.x + p.w, k.width + 0.01f) << i;
            EXPECT_LE(p.y + p.h, h + 0.01f) << i;
            EXPECT_FALSE(overlap(p, exitCorner)) << i;
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(p, parts[j])) << i << " and " << j;
        }
        for (const Box& d : l.digits) EXPECT_GE(std::min(d.w, d.h), k.minButton);
    }
}

// The cells read like a book, inside the grid's frame, with the box lines thicker than the cell
// lines.
TEST(SudokuLayout, CellsSitInsideTheGridWithThickerLinesBetweenBoxes) {
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const Box f = SudokuLayout::cellFraction(r, c);
            EXPECT_GT(f.x, 0);
            EXPECT_GT(f.y, 0);
            EXPECT_LT(f.x + f.w, 1);
            EXPECT_LT(f.y + f.h, 1);
        }
    const Box a = SudokuLayout::cellFraction(0, 0), b = SudokuLayout::cellFraction(0, 1);
    const Box c = SudokuLayout::cellFraction(0, 2), d = SudokuLayout::cellFraction(0, 3);
    const Box below = SudokuLayout::cellFraction(1, 0);
    EXPECT_GT(b.x, a.x);
    EXPECT_LT(below.y, a.y);
    const float thin = b.x - (a.x + a.w), thick = d.x - (c.x + c.w);
    EXPECT_GT(thin, 0);
    EXPECT_GT(thick, 3 * thin);
}

} // namespace
} // namespace zintaro::sudoku
