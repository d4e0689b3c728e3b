#pragma once
// A closed side of a cell: towards a neighbour, or on the outer boundary.
#include "games/maze/MazeCellEdge.h"

namespace zintaro::maze {

class MazeWall : public MazeCellEdge {
public:
    MazeWall() : MazeCellEdge(Kind::Wall) {}
};

} // namespace zintaro::maze
