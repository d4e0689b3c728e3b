#include "games/GameList.h"
#include "shell/UiKit.h"

namespace zintaro::maze {

GameInfo registration() {
    return {9, "Game9_Maze", {"迷宫", "Laberinto", "Labirinto"}, "mouse", ui::colors::indigo, {}};
}

} // namespace zintaro::maze
