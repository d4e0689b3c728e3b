#pragma once
// Builds the maze scene: its canvas, board with the entry, exit, door and ball, the tile and key
// templates, the key slots, the overlay and the exit button.
namespace zintaro::maze {

void buildScene();

} // namespace zintaro::maze
