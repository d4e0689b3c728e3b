#include "games/maze/MazeCellEdge.h"

#include "games/maze/MazeCell.h"
#include "games/maze/MazeDirections.h"

namespace zintaro {

void MazeCellEdge::Initialize(MazeCell* owner, MazeCell* other, MazeDirection side) {
    cell = owner;
    otherCell = other;
    direction = side;
    if (cell) cell->SetEdge(side, this);
}

float MazeCellEdge::LocalRotation() const { return MazeDirections::ToRotation(direction); }

} // namespace zintaro
