/*
 * Ties an edge to its owning cell and derives its rotation from the side it is on.
 */
#include "games/maze/MazeCellEdge.h"

#include "games/maze/MazeCell.h"
#include "games/maze/MazeDirections.h"

namespace zintaro::maze {

void MazeCellEdge::initialize(MazeCell* owner, MazeCell* other, MazeDirection side) {
    cell = owner;
    otherCell = other;
    direction = side;
    // The cell keeps this raw address, so the edge must not move in memory afterwards.
    if (cell) cell->setEdge(side, this);
}

float MazeCellEdge::localRotation() const { return MazeDirections::toRotation(direction); }

} // namespace zintaro::maze
