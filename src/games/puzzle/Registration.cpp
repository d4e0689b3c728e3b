#include "games/puzzle/PuzzleScene.h"
#include "shell/GameRegistry.h"
#include "shell/UiKit.h"

namespace zintaro::puzzle {

GameInfo registration() {
    return {8, "Game8_Puzzle", {"拼图", "Puzle", "Quebra-cabeça"}, "puzzle_piece", ui::colors::blue, &buildScene};
}

} // namespace zintaro::puzzle
