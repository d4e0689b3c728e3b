#pragma once
// A complete random 9x9 Sudoku solution, and the puzzles made from it.
//
// The digits go in one value at a time, 1 to 9, one copy per row from the top,
// each in a random column, backtracking over that value's columns only; a value
// that cannot be placed throws the grid away and generation starts again.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Random.h"
#include "games/sudoku/RandomList.h"
#include "games/sudoku/SudokuRules.h"

namespace zintaro::sudoku {

class SudokuBoard {
public:
    static constexpr int kSize = SudokuRules::kSize;
    using Grid = SudokuRules::Grid; // [row][column], 0 = empty

    // Generates the solution with a generator of its own, seeded from the
    // process-wide random source (so call it on the main thread).
    SudokuBoard();
    // The same with a given seed.
    explicit SudokuBoard(std::uint64_t seed);
    // Generates the solution with the given draws (uniform integer in [a, b)).
    explicit SudokuBoard(engine::RandomDraw draw);

    // The solution; complete and valid once construction returns.
    const Grid& grid() const { return board_; }

    // The visible cells of a new puzzle: the solution's digit where shown, 0
    // elsewhere. Difficulty index 1 shows 8 draws per row, 2 shows 5, any other
    // value 3; the column list carries over from row to row and is refilled only
    // at the start of a row that finds it empty. Each call draws afresh.
    Grid puzzle(int difficultyIndex);

    std::string toString() const;

    // Grids started until one was complete (1 when the first one succeeded).
    int attempts() const { return attempts_; }

private:
    bool place(int value);
    bool place(int value, int row, RandomList<int>& availableColumns);
    bool canPlace(int value, int inRow, int inColumn) const;
    RandomList<int> initRandomList(bool offsetByOne);
    void generate();
    int drawRange(int a, int b) { return engine::drawFrom(draw_, random_, a, b); }

    Grid board_{};
    engine::RandomDraw draw_; // when empty, random_ draws
    engine::RandomGenerator random_{0};
    int attempts_ = 0;
};

} // namespace zintaro::sudoku
