#include "games/maze/Maze.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace zintaro {

Maze::Maze() : random_(BoardRandom::SeedFromProcessSource()) {}

void Maze::Delete() {
    cellStore_.clear();
    cells_.clear();
    passages_.clear();
    walls_.clear();
    activeCells_.clear();
    generatedSize_ = {};
}

void Maze::Generate() {
    Delete();
    if (size.x <= 0 || size.z <= 0) {
        engine::Log::warning("[Maze] Cannot generate a maze of " + std::to_string(size.x) + " x " +
                             std::to_string(size.z) + " cells.");
        return;
    }
    generatedSize_ = size;
    const std::size_t n = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.z);
    // Each cell has four edges: 2 (n - 1) are passages (one pair per tree edge), the rest walls.
    cellStore_.reserve(n);
    cells_.assign(n, nullptr);
    passages_.reserve(2 * (n - 1));
    walls_.reserve(2 * n + 2);
    activeCells_.clear();
    activeCells_.reserve(n);

    DoFirstGenerationStep(activeCells_);
    while (!activeCells_.empty()) DoNextGenerationStep(activeCells_);
}

IntVector2 Maze::RandomCoordinates() {
    const int x = Draw(0, size.x);
    const int z = Draw(0, size.z);
    return {x, z};
}

MazeCell* Maze::GetCell(IntVector2 c) const {
    if (!(generatedSize_ == size) || !ContainsCoordinates(c) || cells_.empty()) return nullptr;
    return cells_[Index(c)];
}

bool Maze::IsWall(IntVector2 c, MazeDirection side) const {
    const MazeCell* cell = GetCell(c);
    const MazeCellEdge* edge = cell ? cell->GetEdge(side) : nullptr;
    return !edge || edge->Name() == MazeCellEdge::WallName;
}

void Maze::DoFirstGenerationStep(std::vector<MazeCell*>& activeCells) {
    activeCells.push_back(CreateCell(RandomCoordinates()));
}

void Maze::DoNextGenerationStep(std::vector<MazeCell*>& activeCells) {
    MazeCell* current = activeCells.back();
    if (current->IsFullyInitialized()) {
        activeCells.pop_back();
        return;
    }
    const MazeDirection direction =
        current->UninitializedDirectionAt(Draw(0, MazeDirections::Count - current->initializedEdgeCount));
    const IntVector2 target = current->coordinates + MazeDirections::ToIntVector2(direction);
    if (ContainsCoordinates(target)) {
        MazeCell* neighbour = cells_[Index(target)];
        if (!neighbour) {
            neighbour = CreateCell(target);
            CreatePassage(current, neighbour, direction);
            activeCells.push_back(neighbour);
        } else {
            CreateWall(current, neighbour, direction);
        }
    } else {
        CreateWall(current, nullptr, direction);
    }
}

MazeCell* Maze::CreateCell(IntVector2 coordinates) {
    if (cellStore_.size() == cellStore_.capacity()) throw std::logic_error("Maze cell storage exhausted.");
    MazeCell& cell = cellStore_.emplace_back();
    cell.coordinates = coordinates;
    cells_[Index(coordinates)] = &cell;
    return &cell;
}

void Maze::CreatePassage(MazeCell* cell, MazeCell* otherCell, MazeDirection direction) {
    if (passages_.size() + 2 > passages_.capacity()) throw std::logic_error("Maze passage storage exhausted.");
    passages_.emplace_back().Initialize(cell, otherCell, direction);
    passages_.emplace_back().Initialize(otherCell, cell, MazeDirections::GetOpposite(direction));
}

void Maze::CreateWall(MazeCell* cell, MazeCell* otherCell, MazeDirection direction) {
    if (walls_.size() + (otherCell ? 2 : 1) > walls_.capacity()) throw std::logic_error("Maze wall storage exhausted.");
    walls_.emplace_back().Initialize(cell, otherCell, direction);
    if (otherCell) walls_.emplace_back().Initialize(otherCell, cell, MazeDirections::GetOpposite(direction));
}

} // namespace zintaro
