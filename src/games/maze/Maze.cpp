/*
 * Carves a maze by a depth-first walk over the grid. generate reserves all storage, places a
 * random first cell and repeats doNextGenerationStep on the newest active cell until none is left.
 * Each step settles one open edge as a passage or a wall, or drops a finished cell and so
 * backtracks. Passages lead only to new cells, so every cell is reached and there are no loops.
 */
#include "games/maze/Maze.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace zintaro::maze {

Maze::Maze() : random_(engine::Random::generatorSeed()) {}

// Cell pointers handed out by getCell are invalid after this, and generate calls it first, even
// when the size then turns out to be unusable.
void Maze::remove() {
    cellStore_.clear();
    cells_.clear();
    passages_.clear();
    walls_.clear();
    activeCells_.clear();
    generatedSize_ = {};
}

void Maze::generate() {
    remove();
    if (size.x <= 0 || size.z <= 0) {
        engine::Log::warning("[Maze] Cannot generate a maze of " + std::to_string(size.x) + " x " +
                             std::to_string(size.z) + " cells.");
        return;
    }
    generatedSize_ = size;
    // Widening before the multiplication keeps a large grid from overflowing 32 bits. For 3 × 2
    // cells n is 6: of 24 edges 10 are passages and 14, or 2n + 2, are walls.
    const std::size_t n = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.z);
    // Each cell has four edges: 2 (n - 1) are passages (one pair per tree edge), the rest walls.
    cellStore_.reserve(n);
    cells_.assign(n, nullptr);
    passages_.reserve(2 * (n - 1));
    walls_.reserve(2 * n + 2);
    activeCells_.clear();
    activeCells_.reserve(n);

    doFirstGenerationStep(activeCells_);
    while (!activeCells_.empty()) doNextGenerationStep(activeCells_);
}

IntVector2 Maze::randomCoordinates() {
    const int x = drawRange(0, size.x);
    const int z = drawRange(0, size.z);
    return {x, z};
}

MazeCell* Maze::getCell(IntVector2 c) const {
    // If size was changed after the last generate, every lookup gives null until the maze is
    // generated again.
    if (!(generatedSize_ == size) || !containsCoordinates(c) || cells_.empty()) return nullptr;
    return cells_[index(c)];
}

bool Maze::isWall(IntVector2 c, MazeDirection side) const {
    const MazeCell* cell = getCell(c);
    const MazeCellEdge* edge = cell ? cell->getEdge(side) : nullptr;
    // A missing cell or edge counts as a wall, so a caller asking about a place outside the grid
    // finds it closed.
    return !edge || edge->isWall();
}

void Maze::doFirstGenerationStep(std::vector<MazeCell*>& activeCells) {
    activeCells.push_back(createCell(randomCoordinates()));
}

void Maze::doNextGenerationStep(std::vector<MazeCell*>& activeCells) {
    MazeCell* current = activeCells.back();
    if (current->isFullyInitialized()) {
        activeCells.pop_back();
        return;
    }
    // Draws among the edges still open: with one of four settled, the draw covers three.
    const MazeDirection direction =
        current->uninitializedDirectionAt(drawRange(0, MazeDirections::Count - current->initializedEdgeCount));
    const IntVector2 target = current->coordinates + MazeDirections::toIntVector2(direction);
    if (containsCoordinates(target)) {
        MazeCell* neighbour = cells_[index(target)];
        if (!neighbour) {
            neighbour = createCell(target);
            createPassage(current, neighbour, direction);
            activeCells.push_back(neighbour);
        } else {
            // The neighbour is already part of the maze, so a passage here would close a loop.
            createWall(current, neighbour, direction);
        }
    } else {
        createWall(current, nullptr, direction);
    }
}

MazeCell* Maze::createCell(IntVector2 coordinates) {
    // cells_ and the active list point into cellStore_, so growing past the reserved capacity
    // would move the cells and leave those pointers dangling.
    if (cellStore_.size() == cellStore_.capacity()) throw std::logic_error("Maze cell storage exhausted.");
    MazeCell& cell = cellStore_.emplace_back();
    cell.coordinates = coordinates;
    cells_[index(coordinates)] = &cell;
    return &cell;
}

void Maze::createPassage(MazeCell* cell, MazeCell* otherCell, MazeDirection direction) {
    if (passages_.size() + 2 > passages_.capacity()) throw std::logic_error("Maze passage storage exhausted.");
    passages_.emplace_back().initialize(cell, otherCell, direction);
    passages_.emplace_back().initialize(otherCell, cell, MazeDirections::opposite(direction));
}

void Maze::createWall(MazeCell* cell, MazeCell* otherCell, MazeDirection direction) {
    // On the grid's border there is no cell beyond, so one wall piece is stored instead of two.
    if (walls_.size() + (otherCell ? 2 : 1) > walls_.capacity()) throw std::logic_error("Maze wall storage exhausted.");
    walls_.emplace_back().initialize(cell, otherCell, direction);
    if (otherCell) walls_.emplace_back().initialize(otherCell, cell, MazeDirections::opposite(direction));
}

} // namespace zintaro::maze
