#pragma once
// A perfect maze on a grid of cells, grown depth first from a random cell
// (the growing tree always continuing from its newest active cell). Every
// side of every cell ends up as a passage or a wall; the passages form a
// spanning tree, and the outer boundary is all walls. Plain data: the game
// reads each side's kind and then discards the maze.
#include <cstdint>
#include <vector>

#include "games/maze/IntVector2.h"
#include "games/maze/MazeCell.h"
#include "games/maze/MazeCellEdge.h"
#include "games/maze/MazeDirections.h"
#include "games/maze/MazePassage.h"
#include "games/maze/MazeWall.h"
#include "engine/core/Random.h"

namespace zintaro::maze {

class Maze {
public:
    struct Point3 {
        float x, y, z;
    };

    IntVector2 size; // columns (x) by rows (z); set before generate()

    // Without draws, the maze uses a generator of its own, seeded from the
    // process-wide random source when the maze is made (main thread).
    Maze();
    explicit Maze(std::uint64_t seed) : random_(seed) {}
    explicit Maze(engine::RandomDraw draw) : draw_(std::move(draw)) {}
    Maze(const Maze&) = delete;
    Maze& operator=(const Maze&) = delete;
    Maze(Maze&&) = default; // the cells and edges keep their addresses
    Maze& operator=(Maze&&) = default;

    // Builds the whole maze for `size`. A size with no cells logs a warning and
    // leaves the maze empty.
    void generate();
    // Drops every cell and edge.
    void remove();

    // (uniform in [0, size.x), uniform in [0, size.z)), x drawn first.
    IntVector2 randomCoordinates();
    bool containsCoordinates(IntVector2 c) const { return c.x >= 0 && c.z >= 0 && c.x < size.x && c.z < size.z; }
    // The cell at the coordinates, or none (outside the grid, or not made yet).
    MazeCell* getCell(IntVector2 c) const;

    // Whether that side of that cell is a wall (true outside the grid).
    bool isWall(IntVector2 c, MazeDirection side) const;

    // Unit cells in the horizontal plane, centred on the maze.
    Point3 cellLocalPosition(IntVector2 c) const {
        return {static_cast<float>(c.x) - static_cast<float>(size.x) * 0.5f + 0.5f, 0.0f,
                static_cast<float>(c.z) - static_cast<float>(size.z) * 0.5f + 0.5f};
    }

    int passageCount() const { return static_cast<int>(passages_.size()); }
    int wallCount() const { return static_cast<int>(walls_.size()); }

private:
    void doFirstGenerationStep(std::vector<MazeCell*>& activeCells);
    void doNextGenerationStep(std::vector<MazeCell*>& activeCells);
    MazeCell* createCell(IntVector2 coordinates);
    void createPassage(MazeCell* cell, MazeCell* otherCell, MazeDirection direction);
    void createWall(MazeCell* cell, MazeCell* otherCell, MazeDirection direction);
    std::size_t index(IntVector2 c) const {
        return static_cast<std::size_t>(c.x) * static_cast<std::size_t>(size.z) + static_cast<std::size_t>(c.z);
    }

    int drawRange(int a, int b) { return engine::drawFrom(draw_, random_, a, b); }

    engine::RandomDraw draw_; // when empty, random_ draws
    engine::RandomGenerator random_{0};
    IntVector2 generatedSize_;
    // Reserved up front to their exact final sizes, so pointers into them stay valid.
    std::vector<MazeCell> cellStore_;
    std::vector<MazeCell*> cells_; // [x][z], flattened
    std::vector<MazePassage> passages_;
    std::vector<MazeWall> walls_;
    std::vector<MazeCell*> activeCells_;
};

} // namespace zintaro::maze
