#pragma once
// One side of one cell: a passage to the neighbouring cell or a wall (the two
// kinds are MazePassage and MazeWall). The two cells of an inner side each own
// one edge, of the same kind, naming the other.

#include "games/maze/MazeDirection.h"

namespace zintaro::maze {

class MazeCell;

class MazeCellEdge {
public:
    enum class Kind { Passage, Wall };

    MazeCell* cell = nullptr;      // the cell that owns this edge
    MazeCell* otherCell = nullptr; // the cell on the other side; none on the outer boundary
    MazeDirection direction = MazeDirection::North; // the side of `cell`

    // Fills the three fields and stores this edge on that side of the cell.
    void initialize(MazeCell* owner, MazeCell* other, MazeDirection side);

    Kind kind() const { return kind_; }
    bool isWall() const { return kind_ == Kind::Wall; }
    // Rotation about the vertical axis, in degrees, relative to the owning cell.
    float localRotation() const;

protected:
    explicit MazeCellEdge(Kind kind) : kind_(kind) {}

private:
    Kind kind_;
};

} // namespace zintaro::maze
