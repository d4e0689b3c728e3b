// The menu grid's shape for any number of games: the twelve keep the preferred columns, more or
// fewer pick the columns that keep tiles big enough for a small finger.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/MenuGrid.h"

using zintaro::kMinMenuTile;
using zintaro::menuGridShape;

namespace {
constexpr engine::Vec2 kSpacing{18, 18};
constexpr engine::Vec2 kLandscape{1232, 566}; // the games' room at 16:9
constexpr engine::Vec2 kPortrait{262, 541};   // and at 9:21
} // namespace

TEST(MenuGrid, PicksColumnsThatKeepTilesBigEnough) {
    struct Case {
        int count;
        engine::Vec2 area;
        int preferred;
        int columns;
    };
    for (const Case c : {
             Case{12, kLandscape, 4, 4},  // the twelve: four rows of three, as ever
             Case{12, kPortrait, 3, 3},
             Case{13, kLandscape, 4, 4},  // one more row
             Case{13, kPortrait, 3, 3},
             Case{2, kLandscape, 4, 2},   // fewer games than columns: one row of big tiles
             Case{1, kPortrait, 3, 1},
             Case{40, kLandscape, 4, 10}, // four columns would give tiles 40 high: ten of 107 × 128
             Case{18, kPortrait, 3, 3},   // the most the narrowest window holds at 64 and more
         }) {
        const auto shape = menuGridShape(c.count, c.area, c.preferred, kSpacing);
        EXPECT_EQ(shape.columns, c.columns) << c.count << " games in " << c.area.x << "x" << c.area.y;
        const int rows = (c.count + shape.columns - 1) / shape.columns;
        EXPECT_GE(std::min(shape.cell.x, shape.cell.y), kMinMenuTile) << c.count;
        EXPECT_LE(shape.columns * shape.cell.x + (shape.columns - 1) * kSpacing.x, c.area.x + 0.01f) << c.count;
        EXPECT_LE(rows * shape.cell.y + (rows - 1) * kSpacing.y, c.area.y + 0.01f) << c.count;
        EXPECT_LE(shape.cell.x, shape.cell.y * 1.8f + 0.01f) << "tiles at most 1.8 times as wide as high";
    }
}

TEST(MenuGrid, TilesStayFingerSizedWhenTheWindowCannotHoldThemAll) {
    // Twenty games on a 9:21 phone: the grid outgrows the room rather than shrink the tiles.
    const auto shape = menuGridShape(20, kPortrait, 3, kSpacing);
    EXPECT_EQ(shape.columns, 3);
    EXPECT_EQ(shape.cell.y, kMinMenuTile);
    EXPECT_GE(shape.cell.x, kMinMenuTile);
    EXPECT_EQ(menuGridShape(0, kLandscape, 4, kSpacing).columns, 1) << "an empty menu is a valid grid";
}
