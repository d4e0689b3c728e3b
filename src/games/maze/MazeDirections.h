#pragma once
// Tables over MazeDirection: the step to the neighbouring cell, the opposite
// side and the rotation about the vertical axis of an edge on that side.
#include <array>

#include "games/maze/IntVector2.h"
#include "games/maze/MazeDirection.h"

namespace zintaro::maze {

class MazeDirections {
public:
    static constexpr int Count = 4;

    static constexpr MazeDirection opposite(MazeDirection d) {
        return static_cast<MazeDirection>((static_cast<int>(d) + 2) % Count);
    }
    static constexpr IntVector2 toIntVector2(MazeDirection d) { return kSteps[static_cast<int>(d)]; }
    // Degrees: North 0 (identity), East 90, South 180, West 270.
    static constexpr float toRotation(MazeDirection d) { return 90.0f * static_cast<float>(static_cast<int>(d)); }

private:
    static constexpr std::array<IntVector2, Count> kSteps{{{0, +1}, {+1, 0}, {0, -1}, {-1, 0}}};
};

} // namespace zintaro::maze
