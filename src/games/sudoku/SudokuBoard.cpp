#include "games/sudoku/SudokuBoard.h"

#include <utility>

#include "games/sudoku/MatrixUtils.h"

namespace zintaro::sudoku {

SudokuBoard::SudokuBoard() : SudokuBoard(engine::Random::generatorSeed()) {}

SudokuBoard::SudokuBoard(std::uint64_t seed) : random_(seed) { generate(); }

SudokuBoard::SudokuBoard(engine::RandomDraw draw) : draw_(std::move(draw)) { generate(); }

void SudokuBoard::generate() {
    attempts_ = 0;
    do {
        board_ = Grid{};
        ++attempts_;
    } while (!place(1));
}

RandomList<int> SudokuBoard::initRandomList(bool offsetByOne) {
    // The list borrows this board's draws.
    RandomList<int> list([board = this](int a, int b) { return board->drawRange(a, b); });
    for (int i = 0; i < kSize; ++i) list.append(offsetByOne ? i + 1 : i);
    return list;
}

bool SudokuBoard::place(int value) {
    for (int v = value; v <= kSize; ++v) {
        RandomList<int> availableColumns = initRandomList(false);
        if (!place(v, 0, availableColumns)) return false;
    }
    return true;
}

bool SudokuBoard::place(int value, int row, RandomList<int>& availableColumns) {
    if (row == kSize) return true;
    std::uint32_t exclude = 0;
    while (!availableColumns.isEmpty(exclude)) {
        const int column = availableColumns.takeRandom(exclude, true);
        if (canPlace(value, row, column)) {
            board_[row][column] = value;
            if (place(value, row + 1, availableColumns)) return true; // the column stays out of the list
            board_[row][column] = 0;
        }
        // Back at the tail, where `exclude` keeps it out of this level's next draws.
        availableColumns.append(column);
        ++exclude;
    }
    return false;
}

bool SudokuBoard::canPlace(int value, int inRow, int inColumn) const {
    if (board_[inRow][inColumn] > 0) return false;
    // Only the box rows above can hold this value yet; its column is kept
    // unique by the shared column list, its row by placing it once per row.
    const int r0 = (inRow / 3) * 3;
    const int c0 = (inColumn / 3) * 3;
    for (int r = r0; r < inRow; ++r)
        for (int c = c0; c < c0 + 3; ++c)
            if (board_[r][c] == value) return false;
    return true;
}

SudokuBoard::Grid SudokuBoard::puzzle(int difficultyIndex) {
    Grid puzzle{};
    const int shown = difficultyIndex == 1 ? 8 : difficultyIndex == 2 ? 5 : 3;
    RandomList<int> columns = initRandomList(false);
    for (int row = 0; row < kSize; ++row) {
        if (columns.isEmpty(0)) columns = initRandomList(false);
        for (int i = 0; i < shown; ++i) {
            // An exhausted list yields column 0, which is then shown again.
            const int column = columns.takeRandom(0, false);
            puzzle[row][column] = board_[row][column];
        }
    }
    return puzzle;
}

std::string SudokuBoard::toString() const { return MatrixUtils::matrixToString(board_); }

} // namespace zintaro::sudoku
