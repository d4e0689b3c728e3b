/*
 * Checks a Sudoku grid by plain comparison and keeps nothing between calls. breaksRule tests one
 * cell against its row, column and box; the whole-grid checks call it cell by cell, and solves
 * compares the givens before it asks for a valid full grid.
 */
#include "games/sudoku/SudokuRules.h"

namespace zintaro::sudoku {

bool SudokuRules::breaksRule(const Grid& grid, int row, int column) {
    if (row < 0 || row >= kSize || column < 0 || column >= kSize) return false;
    const int digit = grid[row][column];
    if (digit == 0) return false;
    // Integer division finds the box's top-left cell: row 7, column 4 gives (6, 3), and k = 5
    // below then reaches (7, 5).
    const int r0 = (row / 3) * 3, c0 = (column / 3) * 3;
    for (int k = 0; k < kSize; ++k) {
        if (k != column && grid[row][k] == digit) return true;
        if (k != row && grid[k][column] == digit) return true;
        const int r = r0 + k / 3, c = c0 + k % 3;
        if ((r != row || c != column) && grid[r][c] == digit) return true;
    }
    return false;
}

SudokuRules::CellFlags SudokuRules::ruleBreakers(const Grid& grid) {
    CellFlags flags{};
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) flags[r][c] = breaksRule(grid, r, c);
    return flags;
}

bool SudokuRules::isValidFull(const Grid& grid) {
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            const int digit = grid[r][c];
            // The range test is needed because breaksRule returns false for an empty cell.
            if (digit < 1 || digit > kSize || breaksRule(grid, r, c)) return false;
        }
    return true;
}

bool SudokuRules::solves(const Grid& grid, const Grid& givens) {
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (givens[r][c] > 0 && grid[r][c] != givens[r][c]) return false;
    return isValidFull(grid);
}

} // namespace zintaro::sudoku
