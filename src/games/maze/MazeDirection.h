#pragma once
// The four sides of a maze cell.
namespace zintaro::maze {

enum class MazeDirection : int { North = 0, East = 1, South = 2, West = 3 };

} // namespace zintaro::maze
