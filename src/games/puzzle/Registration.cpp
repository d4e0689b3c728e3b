#include "games/puzzle/PuzzleScene.h"
#include "shell/GameRegistry.h"
#include "shell/UiKit.h"

namespace zintaro::puzzle {

GameInfo registration() {
    GameInfo info{8, "Game8_Puzzle", {"拼图", "Puzle", "Quebra-cabeça"}, "puzzle_piece", ui::colors::blue, &buildScene};
    // The next puzzle is not made ahead yet: its pieces and their textures, which copy them,
    // fill most of the pictures' common budget and push out what the other games made ahead
    // (Shapes' figures, Memory's cards), so every switch got slower. prepareNextPuzzle() is
    // hooked in here once the pieces give their pixels to their textures.
    return info;
}

} // namespace zintaro::puzzle
