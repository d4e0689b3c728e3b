/*
 * Describes game 7 to the shell: its titles, icon, colour, scene builder and the pictures its
 * cards use.
 */
#include "games/shapes/ShapesScene.h"
#include "shell/GameRegistry.h"
#include "shell/UiKit.h"

namespace zintaro::shapes {

GameInfo registration() {
    GameInfo info{7, "Game7_Shapes", {"形状", "Formas", "Formas"}, "triangle", ui::colors::cyan, &buildScene};
    info.pictures = shapePictureNames(); // the cards
    return info;
}

} // namespace zintaro::shapes
