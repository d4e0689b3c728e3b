#pragma once
// One cell of the maze with its four edges, indexed by MazeDirection.
#include <array>
#include <cstdint>
#include <string>

#include "games/maze/IntVector2.h"
#include "games/maze/MazeCellEdge.h"
#include "games/maze/MazeDirection.h"

namespace zintaro::maze {

class MazeCell {
public:
    IntVector2 coordinates;
    std::array<MazeCellEdge*, 4> edges{};
    std::int32_t initializedEdgeCount = 0;

    bool isFullyInitialized() const { return initializedEdgeCount == 4; }

    MazeCellEdge* getEdge(MazeDirection d) const { return edges[static_cast<int>(d)]; }
    // Stores the edge on that side; the count grows when the side was empty.
    void setEdge(MazeDirection d, MazeCellEdge* edge);

    // For a skip drawn uniformly in [0, 4 - initializedEdgeCount): the empty side
    // reached by passing `skip` empty sides in side order. Throws
    // std::logic_error "MazeCell has no uninitialized directions left." when
    // there is none; generation never asks a full cell.
    MazeDirection uninitializedDirectionAt(int skip) const;

    // "Maze Cell x, z".
    std::string name() const;
};

} // namespace zintaro::maze
