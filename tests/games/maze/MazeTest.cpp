/*
 * Checks maze generation on whole grids, then on single cells and their edges. One helper walks a
 * finished maze twice: first cell by cell to compare both edges of each side, then as a flood fill
 * through the passages. The generation tests set the size, call generate() and read the result
 * back through getCell(), since the size has to be in place before the cells are built. Most mazes
 * here draw from a source seeded per test; one uses the process-wide source instead. The remaining
 * tests cover sizes without cells, random coordinates, and the choice, naming and placing of
 * cells.
 */
#include <gtest/gtest.h>

#include <queue>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "games/maze/Maze.h"
#include "support/SeededDraw.h"

namespace zintaro::maze {
namespace {

using testsupport::seededDraw;

constexpr MazeDirection kAll[] = {MazeDirection::North, MazeDirection::East, MazeDirection::South,
                                  MazeDirection::West};

// Every cell exists with four edges; boundary sides are walls with no other
// cell; both edges of an inner side are of one kind and name each other; the
// passages join every cell with exactly size - 1 pairs (a spanning tree).
void expectPerfectMaze(const Maze& maze) {
    const int w = maze.size.x, h = maze.size.z;
    int passageSides = 0;
    for (int x = 0; x < w; ++x) {
        for (int z = 0; z < h; ++z) {
            const MazeCell* cell = maze.getCell({x, z});
            ASSERT_NE(cell, nullptr);
            ASSERT_TRUE(cell->isFullyInitialized());
            EXPECT_EQ(cell->coordinates, (IntVector2{x, z}));
            for (const MazeDirection d : kAll) {
                const MazeCellEdge* edge = cell->getEdge(d);
                ASSERT_NE(edge, nullptr);
                EXPECT_EQ(edge->cell, cell);
                EXPECT_EQ(edge->direction, d);
                const IntVector2 next = cell->coordinates + MazeDirections::toIntVector2(d);
                // A side facing out of the grid has no neighbour to compare with, so it is checked
                // here and skipped before other is dereferenced below.
                if (!maze.containsCoordinates(next)) {
                    EXPECT_TRUE(edge->isWall());
                    EXPECT_EQ(edge->otherCell, nullptr);
                    continue;
                }
                const MazeCell* other = maze.getCell(next);
                ASSERT_EQ(edge->otherCell, other);
                const MazeCellEdge* back = other->getEdge(MazeDirections::opposite(d));
                ASSERT_NE(back, nullptr);
                EXPECT_EQ(back->otherCell, cell);
                EXPECT_EQ(back->kind(), edge->kind());
                EXPECT_EQ(maze.isWall(cell->coordinates, d), edge->isWall());
                // Each passage is met twice, once from either cell, so the sum counts sides and
                // not passages: a 2x2 maze has 3 passages and gives 6.
                passageSides += edge->isWall() ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(passageSides, 2 * (w * h - 1));
    EXPECT_EQ(maze.passageCount(), 2 * (w * h - 1));

    // Flood fill from the corner. The right number of passages alone would still allow a loop in
    // one part and a cut-off cell in another; together with full reach it leaves only a tree.
    std::vector<bool> seen(static_cast<size_t>(w * h), false);
    std::queue<const MazeCell*> open;
    open.push(maze.getCell({0, 0}));
    seen[0] = true;
    int reached = 1;
    while (!open.empty()) {
        const MazeCell* cell = open.front();
        open.pop();
        for (const MazeDirection d : kAll) {
            const MazeCellEdge* edge = cell->getEdge(d);
            // Walls are skipped before otherCell is read, because it is null on the boundary.
            if (edge->isWall()) continue;
            const IntVector2 c = edge->otherCell->coordinates;
            // Cells are numbered column by column as x * h + z, so in a 7x6 maze the cell 4, 2 has
            // index 26.
            if (!seen[c.x * h + c.z]) {
                seen[c.x * h + c.z] = true;
                ++reached;
                open.push(edge->otherCell);
            }
        }
    }
    EXPECT_EQ(reached, w * h) << "not every cell is reachable";
}

TEST(Maze, EverySizeGivesAPerfectMaze) {
    // Besides ordinary grids: a single cell, corridors one cell wide in either direction, and the
    // smallest square where a loop could form.
    const IntVector2 sizes[] = {{1, 1}, {7, 6}, {13, 10}, {25, 18}, {1, 9}, {9, 1}, {2, 2}};
    for (const IntVector2 size : sizes) {
        for (std::uint32_t seed = 0; seed < 60; ++seed) {
            Maze maze(seededDraw(seed));
            maze.size = size;
            maze.generate();
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.z) + " seed " + std::to_string(seed));
            expectPerfectMaze(maze);
            // A failed ASSERT in the helper leaves only the helper, so the loop has to stop here
            // or later seeds would bury the first failure.
            if (HasFailure()) return;
        }
    }
}

TEST(Maze, OneCellMazeIsFourWalls) {
    Maze maze(seededDraw(1));
    maze.size = {1, 1};
    maze.generate();
    const MazeCell* cell = maze.getCell({0, 0});
    ASSERT_NE(cell, nullptr);
    for (const MazeDirection d : kAll) EXPECT_TRUE(cell->getEdge(d)->isWall());
    EXPECT_EQ(maze.passageCount(), 0);
    EXPECT_EQ(maze.wallCount(), 4);
}

TEST(Maze, ProcessWideSourceIsTheDefaultAndRegenerationStartsOver) {
    engine::Random::seed(5);
    Maze maze;
    maze.size = {13, 10};
    maze.generate();
    expectPerfectMaze(maze);
    maze.size = {7, 6};
    maze.generate();
    expectPerfectMaze(maze);
    // Column 8 existed in the 13x10 maze but not in the 7x6 one, so null here shows that the old
    // cells are gone.
    EXPECT_EQ(maze.getCell({8, 0}), nullptr);
    EXPECT_EQ(maze.getCell({-1, 0}), nullptr);
    maze.remove();
    EXPECT_EQ(maze.getCell({0, 0}), nullptr);
}

TEST(Maze, SizeWithoutCellsWarnsAndStaysEmpty) {
    for (const IntVector2 size : {IntVector2{0, 5}, IntVector2{5, 0}, IntVector2{-2, 3}}) {
        // Made anew for each size, so the count of one line below belongs to this size alone.
        engine::LogCapture log;
        Maze maze(seededDraw(1));
        maze.size = size;
        maze.generate();
        EXPECT_EQ(maze.getCell({0, 0}), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(Maze, RandomCoordinatesStayInsideTheGrid) {
    Maze maze(seededDraw(2));
    maze.size = {3, 2};
    std::set<std::pair<int, int>> seen;
    // No generate() is needed, as the draw depends on the size alone. With 500 draws over 6 cells,
    // a cell left out points to a range that is too narrow.
    for (int i = 0; i < 500; ++i) {
        const IntVector2 c = maze.randomCoordinates();
        ASSERT_TRUE(maze.containsCoordinates(c)) << c.x << "," << c.z;
        seen.insert({c.x, c.z});
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(MazeCell, UninitializedDirectionPicksOnlyEmptySides) {
    MazeWall walls[4];
    MazeCell cell;
    walls[0].initialize(&cell, nullptr, MazeDirection::North);
    walls[2].initialize(&cell, nullptr, MazeDirection::South);
    // The index counts only the sides still empty, in the order North, East, South, West: with
    // North and South taken, 0 is East and 1 is West.
    EXPECT_EQ(cell.uninitializedDirectionAt(0), MazeDirection::East);
    EXPECT_EQ(cell.uninitializedDirectionAt(1), MazeDirection::West);
    walls[1].initialize(&cell, nullptr, MazeDirection::East);
    EXPECT_EQ(cell.uninitializedDirectionAt(0), MazeDirection::West);

    walls[3].initialize(&cell, nullptr, MazeDirection::West);
    EXPECT_TRUE(cell.isFullyInitialized());
    // Caught by hand because the message is compared as well as the type.
    try {
        cell.uninitializedDirectionAt(0);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "MazeCell has no uninitialized directions left.");
    }
}

TEST(MazeCell, NamesAndPlacesCellsLikeTheSceneDoes) {
    Maze maze(seededDraw(3));
    maze.size = {7, 6};
    maze.generate();
    const MazeCell* cell = maze.getCell({4, 2});
    EXPECT_EQ(cell->name(), "Maze Cell 4, 2");
    const Maze::Point3 p = maze.cellLocalPosition(cell->coordinates);
    // The odd width matters: halving 7 as an integer would give 3 and place the cell at 1.5.
    EXPECT_FLOAT_EQ(p.x, 1.0f); // 4 - 3.5 + 0.5
    EXPECT_FLOAT_EQ(p.z, -0.5f); // 2 - 3 + 0.5
    EXPECT_FLOAT_EQ(cell->getEdge(MazeDirection::West)->localRotation(), 270.0f);
}

} // namespace
} // namespace zintaro::maze
