#include "games/common/CardGridLayout.h"

#include <gtest/gtest.h>

namespace zintaro::common {
namespace {

TEST(CardGridLayout, WithGapsFollowsTheCardSizeGapAndCentring) {
    // 600 × 300, 4 × 2: cell min(600/5, 300/3) = 100, gap min(100/5, 100/3) = 20.
    const auto l = CardGridLayout::withGaps(600, 300, 4, 2);
    EXPECT_FLOAT_EQ(l.cell, 100);
    EXPECT_FLOAT_EQ(l.gap, 20);
    EXPECT_FLOAT_EQ(l.step, 120);
    EXPECT_FLOAT_EQ(l.x0, 20 + (600 - 400 - 100) * 0.5f);
    EXPECT_FLOAT_EQ(l.y0, 20 + (300 - 200 - 60) * 0.5f);
    const CardCell c = l.at(3, 1);
    EXPECT_EQ(c.number, 7);
    EXPECT_FLOAT_EQ(c.x, l.x0 + 3 * 120);
    EXPECT_FLOAT_EQ(c.y, l.y0 + 120);
}

TEST(CardGridLayout, NoRowsOrColumnsGiveAnEmptyLayout) {
    for (auto [c, r] : {std::pair{4, 0}, {0, 3}, {-1, 2}, {3, -2}}) {
        EXPECT_TRUE(CardGridLayout::withGaps(600, 300, c, r).empty());
        EXPECT_TRUE(CardGridLayout::packed(600, 300, c, r).cells().empty());
    }
    EXPECT_TRUE(CardGridLayout::withGaps(0, 300, 4, 2).cells().empty());
}

// Every board of the three games, in a wide and a 4:3 board area: the cells are numbered row by
// row, lie inside the board, do not overlap, and the grid is centred on both axes.
TEST(CardGridLayout, EveryGameBoardFitsCentredWithoutOverlaps) {
    struct Case { int cols, rows; bool gaps; };
    const Case cases[] = {{4, 2, true}, {5, 4, true}, {9, 6, true},   // Memory
                          {3, 3, true}, {7, 5, true},                 // Memory 2
                          {10, 6, false}, {20, 12, false}, {26, 14, false}}; // Mines
    const std::pair<float, float> boards[] = {{1180, 560}, {880, 560}, {560, 560}, {1600, 400}};
    for (const auto& k : cases)
        for (auto [w, h] : boards) {
            SCOPED_TRACE(testing::Message() << k.cols << "x" << k.rows << " in " << w << "x" << h);
            const auto l = k.gaps ? CardGridLayout::withGaps(w, h, k.cols, k.rows)
                                  : CardGridLayout::packed(w, h, k.cols, k.rows);
            const auto cells = l.cells();
            ASSERT_EQ(cells.size(), static_cast<size_t>(k.cols * k.rows));
            for (size_t n = 0; n < cells.size(); ++n) {
                EXPECT_EQ(cells[n].number, static_cast<int>(n));
                EXPECT_EQ(cells[n].number, cells[n].row * k.cols + cells[n].column);
                EXPECT_GE(cells[n].x, 0);
                EXPECT_GE(cells[n].y, 0);
                EXPECT_LE(cells[n].x + l.cell, w + 1e-3f);
                EXPECT_LE(cells[n].y + l.cell, h + 1e-3f);
            }
            // Neighbours one step apart, never closer than a cell.
            EXPECT_GE(l.step, l.cell);
            const CardCell& first = cells.front();
            const CardCell& last = cells.back();
            EXPECT_NEAR(first.x, w - (last.x + l.cell), 1e-2f);
            EXPECT_NEAR(first.y, h - (last.y + l.cell), 1e-2f);
            // The board's tighter side is filled but for one cell's room.
            EXPECT_NEAR(std::min(w / (k.cols + 1), h / (k.rows + 1)), l.cell, 1e-3f);
        }
}

} // namespace
} // namespace zintaro::common
