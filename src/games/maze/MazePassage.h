#pragma once
// An open side of a cell: the ball may pass to the neighbouring cell.
#include "games/maze/MazeCellEdge.h"

namespace zintaro::maze {

class MazePassage : public MazeCellEdge {
public:
    MazePassage() : MazeCellEdge(Kind::Passage) {}
};

} // namespace zintaro::maze
