/*
 * Describes this game for the shell and passes buildScene as its scene's builder.
 */
#include "games/sudoku/SudokuScene.h"
#include "shell/GameRegistry.h"
#include "shell/UiKit.h"

namespace zintaro::sudoku {

GameInfo registration() {
    return {4, "Game4_Sudoku", {"数独", "Sudoku", "Sudoku"}, "pencil", ui::colors::lime, &buildScene};
}

} // namespace zintaro::sudoku
