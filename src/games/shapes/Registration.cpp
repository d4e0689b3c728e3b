#include "games/shapes/ShapesScene.h"
#include "shell/GameRegistry.h"
#include "shell/UiKit.h"

namespace zintaro::shapes {

GameInfo registration() {
    return {7, "Game7_Shapes", {"形状", "Formas", "Formas"}, "triangle", ui::colors::cyan, &buildScene};
}

} // namespace zintaro::shapes
