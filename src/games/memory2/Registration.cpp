/*
 * Supplies the registry entry through which the shell can build this game's scene.
 */
#include "games/memory2/Memory2Scene.h"
#include "shell/GameRegistry.h"
#include "shell/UiKit.h"

namespace zintaro::memory2 {

GameInfo registration() {
    return {10, "Game10_Memory2", {"记一记", "Recuerda", "Lembre"}, "light_bulb", ui::colors::violet, &buildScene};
}

} // namespace zintaro::memory2
