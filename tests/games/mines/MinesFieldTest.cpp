#include "games/mines/MinesField.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace zintaro::mines {
namespace {

// A field drawn as rows of text, top row first in the picture but row 0 first in the
// strings: '*' a mine, '.' free.
MinesField fieldOf(const std::vector<std::string>& rows) {
    MinesField f(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < f.rows(); ++y)
        for (int x = 0; x < f.columns(); ++x)
            if (rows[y][x] == '*') f.setMine(x, y);
    return f;
}

// What the child sees: '#' covered, digits for counts, ' ' an open zero, '*' an open mine.
std::vector<std::string> view(const MinesField& f) {
    std::vector<std::string> out;
    for (int y = 0; y < f.rows(); ++y) {
        std::string row;
        for (int x = 0; x < f.columns(); ++x) {
            if (f.covered(x, y)) row += '#';
            else if (f.mineAt(x, y)) row += '*';
            else if (int n = f.adjacentMines(x, y)) row += static_cast<char>('0' + n);
            else row += ' ';
        }
        out.push_back(row);
    }
    return out;
}

TEST(MinesField, CountsTheEightNeighboursAndNothingOutside) {
    const MinesField f = fieldOf({"*.*",
                                  "...",
                                  "***"});
    EXPECT_EQ(f.adjacentMines(1, 1), 5);
    EXPECT_EQ(f.adjacentMines(0, 1), 3);
    EXPECT_EQ(f.adjacentMines(1, 0), 2);
    EXPECT_EQ(f.adjacentMines(0, 0), 0); // a mine does not count itself
    EXPECT_FALSE(f.mineAt(-1, 0));
    EXPECT_FALSE(f.mineAt(3, 2));
    EXPECT_EQ(f.mineCount(), 5);
}

TEST(MinesField, FloodOpensTheZeroRegionWithItsStraightBorderOnly) {
    MinesField f = fieldOf({".....",
                            ".....",
                            "...*.",
                            ".....",
                            "*...."});
    const auto opened = f.uncover(0, 0);
    EXPECT_EQ(opened.front().at, (FieldPos{0, 0}));
    // The flood goes through straight neighbours: the zero region and the numbered fields
    // beside it. (2,3) touches the zero field (1,2) only diagonally, so it stays covered, and
    // the zero fields of the bottom row lie beyond the numbered wall.
    EXPECT_EQ(view(f), (std::vector<std::string>{"     ",
                                                 "  111",
                                                 "  1##",
                                                 "11###",
                                                 "#####"}));
    EXPECT_EQ(opened.size(), 15u);
    EXPECT_FALSE(f.isFinished());
    // Each field opens once, even when several zero fields border it.
    for (size_t i = 0; i < opened.size(); ++i)
        for (size_t j = i + 1; j < opened.size(); ++j) EXPECT_FALSE(opened[i].at == opened[j].at);
}

TEST(MinesField, NumberedFieldOpensAloneAndAnOpenFieldStaysOpen) {
    MinesField f = fieldOf({"*..", "...", "..."});
    auto opened = f.uncover(1, 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].count, 1);
    EXPECT_TRUE(f.uncover(1, 1).empty());
    EXPECT_TRUE(f.uncover(7, 7).empty());
    opened = f.uncover(2, 2); // the zero corner opens the rest
    EXPECT_TRUE(f.isFinished());
    EXPECT_EQ(f.coveredSafeFields(), 0);
}

TEST(MinesField, FlagsOnlyCoveredFieldsAndTheFloodTakesThemOff) {
    MinesField f = fieldOf({"....", "....", "...*"});
    EXPECT_TRUE(f.setFlag(0, 0, true));
    EXPECT_FALSE(f.setFlag(0, 0, true)); // flagging again changes nothing
    EXPECT_TRUE(f.setFlag(3, 2, true));  // the mine
    const auto opened = f.uncover(0, 2);
    const auto flagged = std::find_if(opened.begin(), opened.end(), [](auto& o) { return o.at == FieldPos{0, 0}; });
    ASSERT_NE(flagged, opened.end());
    EXPECT_TRUE(flagged->wasFlagged);
    EXPECT_FALSE(f.flagged(0, 0));
    EXPECT_FALSE(f.setFlag(0, 0, true)); // open fields take no flag
    EXPECT_TRUE(f.flagged(3, 2));
    EXPECT_TRUE(f.isFinished());
    // The end of the game shows the mines; the flagged one says it was flagged.
    const auto mines = f.uncoverMines();
    ASSERT_EQ(mines.size(), 1u);
    EXPECT_TRUE(mines[0].wasFlagged);
    EXPECT_FALSE(f.covered(3, 2));
}

TEST(MinesField, TappingAMineOpensOnlyThatMine) {
    MinesField f = fieldOf({"*..", "..."});
    const auto opened = f.uncover(0, 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(f.covered(0, 0));
    EXPECT_EQ(f.coveredSafeFields(), 5);
}

TEST(MinesField, MinesAddedLaterKeepTheCoveredSafeCount) {
    MinesField f(4, 4);
    EXPECT_EQ(f.coveredSafeFields(), 16);
    f.setMine(2, 3);
    f.setMine(2, 3); // twice is once
    EXPECT_EQ(f.coveredSafeFields(), 15);
    f.setMine(2, 3, false);
    EXPECT_EQ(f.coveredSafeFields(), 16);
}

// One huge empty region: a recursive flood would need a call per field on one path.
TEST(MinesField, FloodOverAHugeEmptyFieldDoesNotExhaustTheStack) {
    MinesField f(1000, 1000);
    f.setMine(999, 999);
    const auto opened = f.uncover(0, 0);
    EXPECT_EQ(opened.size(), 1000u * 1000u - 1);
    EXPECT_TRUE(f.isFinished());
    MinesField game(26, 14);
    game.setMine(25, 13);
    game.uncover(0, 0);
    EXPECT_TRUE(game.isFinished());
}

} // namespace
} // namespace zintaro::mines
