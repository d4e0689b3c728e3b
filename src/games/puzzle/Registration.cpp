#include "games/GameList.h"
#include "shell/UiKit.h"

namespace zintaro::puzzle {

GameInfo registration() {
    return {8, "Game8_Puzzle", {"拼图", "Puzle", "Quebra-cabeça"}, "puzzle_piece", ui::colors::blue, {}};
}

} // namespace zintaro::puzzle
