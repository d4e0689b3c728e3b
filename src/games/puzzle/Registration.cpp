/*
 * Describes game 8 to the shell: its titles in three languages, icon, colour, scene builder and
 * the work done ahead.
 */
#include "games/puzzle/NextPuzzle.h"
#include "games/puzzle/PuzzleScene.h"
#include "shell/GameRegistry.h"
#include "shell/UiKit.h"

namespace zintaro::puzzle {

GameInfo registration() {
    GameInfo info{8, "Game8_Puzzle", {"拼图", "Puzle", "Quebra-cabeça"}, "puzzle_piece", ui::colors::blue, &buildScene};
    info.makeAhead = &prepareNextPuzzle; // the picture and its pieces
    return info;
}

} // namespace zintaro::puzzle
