#include "games/maze/MazeCell.h"

#include <array>
#include <stdexcept>

namespace zintaro::maze {

// Replacing one edge with another leaves the count alone; the count sets the range of the next
// draw, so it must match the empty slots.
void MazeCell::setEdge(MazeDirection d, MazeCellEdge* edge) {
    MazeCellEdge*& slot = edges[static_cast<int>(d)];
    if (!slot && edge) ++initializedEdgeCount;
    else if (slot && !edge) --initializedEdgeCount;
    slot = edge;
}

namespace {

// kSkipToSide[mask][skip]: the side reached by passing `skip` empty sides, in
// side order, where bit d of mask marks side d as empty; -1 when there is none.
constexpr auto kSkipToSide = [] {
    std::array<std::array<signed char, 4>, 16> table{};
    for (int mask = 0; mask < 16; ++mask) {
        for (int skip = 0; skip < 4; ++skip) {
            table[mask][skip] = -1;
            int left = skip;
            for (int d = 0; d < 4; ++d) {
                if (!(mask & (1 << d))) continue;
                if (left == 0) {
                    table[mask][skip] = static_cast<signed char>(d);
                    break;
                }
                --left;
            }
        }
    }
    return table;
}();

} // namespace

MazeDirection MazeCell::uninitializedDirectionAt(int skip) const {
    // With only East and West empty the mask is 2 | 8 = 10: skip 0 gives East, skip 1 passes it
    // and gives West, and skip 2 finds -1 and throws.
    const int mask = (edges[0] ? 0 : 1) | (edges[1] ? 0 : 2) | (edges[2] ? 0 : 4) | (edges[3] ? 0 : 8);
    const int side = skip >= 0 && skip < 4 ? kSkipToSide[mask][skip] : -1;
    if (side < 0) throw std::logic_error("MazeCell has no uninitialized directions left.");
    return static_cast<MazeDirection>(side);
}

std::string MazeCell::name() const {
    return "Maze Cell " + std::to_string(coordinates.x) + ", " + std::to_string(coordinates.z);
}

} // namespace zintaro::maze
