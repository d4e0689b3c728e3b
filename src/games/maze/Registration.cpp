/*
 * Supplies the maze's registry entry, with titles in three languages and its scene builder.
 */
#include "games/maze/MazeScene.h"
#include "shell/GameRegistry.h"
#include "shell/UiKit.h"

namespace zintaro::maze {

GameInfo registration() {
    return {9, "Game9_Maze", {"迷宫", "Laberinto", "Labirinto"}, "mouse", ui::colors::indigo, &buildScene};
}

} // namespace zintaro::maze
