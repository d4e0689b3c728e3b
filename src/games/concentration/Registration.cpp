/*
 * Ties the game's number, scene name, three titles, icon and colour to the function that builds
 * its scene.
 */
#include "games/concentration/ConcentrationScene.h"
#include "shell/GameRegistry.h"
#include "shell/UiKit.h"

namespace zintaro::concentration {

GameInfo registration() {
    return {3, "Game3_Concentration", {"专注力", "Atención", "Atenção"}, "alarm_clock", ui::colors::yellow, &buildScene};
}

} // namespace zintaro::concentration
