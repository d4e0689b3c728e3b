/*
 * Describes Mines in one GameInfo, handing over buildScene by address without running it.
 */
#include "games/mines/MinesScene.h"
#include "shell/GameRegistry.h"
#include "shell/UiKit.h"

namespace zintaro::mines {

GameInfo registration() {
    return {11, "Game11_Mines", {"扫雷", "Buscaminas", "Campo minado"}, "mushroom", ui::colors::grape, &buildScene};
}

} // namespace zintaro::mines
