/*
 * Ties game number 12 to its names, its colour and buildScene.
 */
#include "games/cups/CupsScene.h"
#include "shell/GameRegistry.h"
#include "shell/UiKit.h"

namespace zintaro::cups {

GameInfo registration() {
    return {12, "Game12_Cup", {"猜杯子", "Vasos", "Copos"}, "ball", ui::colors::pink, &buildScene};
}

} // namespace zintaro::cups
