#pragma once
// The rules of a 9x9 Sudoku over a grid of digits (0 = empty): each digit once in every row,
// every column and every 3x3 box. Plain logic, no engine types.
#include <array>
#include <cstdint>

namespace zintaro::sudoku {

class SudokuRules {
public:
    static constexpr int kSize = 9;
    using Grid = std::array<std::array<std::int32_t, kSize>, kSize>; // [row][column], 0 = empty
    using CellFlags = std::array<std::array<bool, kSize>, kSize>;

    // True when the digit at (row, column) appears again in its row, its column or its box.
    // An empty cell breaks nothing.
    static bool breaksRule(const Grid& grid, int row, int column);
    // breaksRule for every cell.
    static CellFlags ruleBreakers(const Grid& grid);
    // Every cell holds a digit 1..9 and none breaks a rule.
    static bool isValidFull(const Grid& grid);
    // A finished puzzle: a valid full grid that keeps every given (every cell of givens above 0
    // holds that digit). Any such grid is a solution, whether or not it is the generator's.
    static bool solves(const Grid& grid, const Grid& givens);
};

} // namespace zintaro::sudoku
