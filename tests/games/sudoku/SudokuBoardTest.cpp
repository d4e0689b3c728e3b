/*
 * Builds boards from seeded draws and checks the full solution, the puzzles cut from it and the
 * text form. One helper proves a grid valid and another reduces a puzzle row to its visible
 * columns, so the difficulty patterns can be compared as sets. The last test covers the matrix
 * formatter alone, with rows of unequal length.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <set>

#include "games/sudoku/MatrixUtils.h"
#include "games/sudoku/SudokuBoard.h"
#include "support/SeededDraw.h"

namespace zintaro::sudoku {
namespace {

using Grid = SudokuBoard::Grid;

using testsupport::seededDraw;

// Each digit sets its own bit, so nine set bits among the values 1 to 9 mean that no digit repeats
// or is missing.
void expectValidSolution(const Grid& g) {
    for (int i = 0; i < 9; ++i) {
        std::bitset<10> row, col, box;
        for (int j = 0; j < 9; ++j) {
            // For b, i picks the box and j the cell inside it, both in reading order: i = 2, j = 3
            // gives g[1][6], the first cell in the second row of the top right box.
            const int r = g[i][j], c = g[j][i], b = g[(i / 3) * 3 + j / 3][(i % 3) * 3 + j % 3];
            ASSERT_TRUE(r >= 1 && r <= 9 && c >= 1 && c <= 9);
            row.set(r);
            col.set(c);
            box.set(b);
        }
        EXPECT_EQ(row.count(), 9u) << "row " << i;
        EXPECT_EQ(col.count(), 9u) << "column " << i;
        EXPECT_EQ(box.count(), 9u) << "box " << i;
    }
}

std::set<int> shown(const Grid& puzzle, int row) {
    std::set<int> columns;
    for (int c = 0; c < 9; ++c)
        if (puzzle[row][c] != 0) columns.insert(c);
    return columns;
}

TEST(SudokuBoard, EverySolutionIsComplete) {
    for (std::uint32_t seed = 0; seed < 500; ++seed) {
        const SudokuBoard board(seededDraw(seed));
        expectValidSolution(board.grid());
        // A failed ASSERT in the helper returns only from the helper, so the loop has to stop here
        // and name the seed.
        if (HasFatalFailure()) FAIL() << "seed " << seed << "\n" << board.toString();
    }
}

TEST(SudokuBoard, PuzzleShowsOnlySolutionDigitsInTheRowPatternOfItsDifficulty) {
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        SudokuBoard board(seededDraw(seed));
        // All difficulties run on the same board, so one puzzle call must not spoil the solution
        // or the next call. 0 and 7 are expected to follow the pattern of 3.
        for (const int difficulty : {1, 2, 3, 0, 7}) {
            const Grid puzzle = board.puzzle(difficulty);
            for (int r = 0; r < 9; ++r)
                for (int c = 0; c < 9; ++c)
                    if (puzzle[r][c] != 0) {
                        ASSERT_EQ(puzzle[r][c], board.grid()[r][c]);
                    }
            SCOPED_TRACE("seed " + std::to_string(seed) + " difficulty " + std::to_string(difficulty));
            if (difficulty == 1 || difficulty == 2) {
                const size_t even = difficulty == 1 ? 8 : 5;
                for (int r = 0; r < 9; r += 2) EXPECT_EQ(shown(puzzle, r).size(), even);
                for (int r = 1; r < 9; r += 2) {
                    // The columns the row above left in the list, plus column 0 from the exhausted list.
                    std::set<int> expected = {0};
                    // If the row above shows all columns but 4, this row must show 0 and 4. If it
                    // hides only column 0, the set holds just 0.
                    for (int c = 0; c < 9; ++c)
                        if (!shown(puzzle, r - 1).count(c)) expected.insert(c);
                    EXPECT_EQ(shown(puzzle, r), expected) << "row " << r;
                }
            } else {
                // Three rows of three columns can add up to nine different ones only if no column
                // repeats within the band.
                for (int band = 0; band < 9; band += 3) {
                    std::set<int> columns;
                    for (int r = band; r < band + 3; ++r) {
                        EXPECT_EQ(shown(puzzle, r).size(), 3u) << "row " << r;
                        columns.merge(shown(puzzle, r));
                    }
                    EXPECT_EQ(columns.size(), 9u) << "band " << band;
                }
            }
        }
        EXPECT_EQ(board.puzzle(3).size(), 9u);
    }
}

TEST(SudokuBoard, ProcessWideSourceIsTheDefault) {
    engine::Random::seed(99);
    const SudokuBoard first;
    // The first board used up draws from the shared source, so the same seed must be set again for
    // the second to match.
    engine::Random::seed(99);
    const SudokuBoard second;
    EXPECT_EQ(first.grid(), second.grid());
    expectValidSolution(first.grid());
}

TEST(SudokuBoard, ToStringWritesNineCommaSeparatedLines) {
    const SudokuBoard board(seededDraw(3));
    const std::string text = board.toString();
    // A line is 9 digits, 8 commas and a newline, 18 characters: digits at even offsets 0 to 16,
    // the newline at 17.
    ASSERT_EQ(text.size(), 9u * 18u);
    for (int r = 0; r < 9; ++r) {
        const std::string line = text.substr(r * 18, 18);
        for (int c = 0; c < 9; ++c) EXPECT_EQ(line[c * 2], '0' + board.grid()[r][c]);
        EXPECT_EQ(line.substr(1, 1), ",");
        EXPECT_EQ(line.back(), '\n');
        EXPECT_EQ(line[16], '0' + board.grid()[r][8]);
    }
}

// Commas stand only between values and every row ends in a newline, even a row with a single
// value.
TEST(MatrixUtils, JoinsEachRowWithCommas) {
    const std::vector<std::vector<int>> matrix = {{1, 22, 3}, {-4, 5, 6}, {7}};
    EXPECT_EQ(MatrixUtils::matrixToString(matrix), "1,22,3\n-4,5,6\n7\n");
}

} // namespace
} // namespace zintaro::sudoku
