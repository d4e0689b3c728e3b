/*
 * Supplies the registry entry for the hidden-object game, passing buildScene on without calling
 * it.
 */
#include "games/find/FindScene.h"
#include "shell/GameRegistry.h"
#include "shell/UiKit.h"

namespace zintaro::find {

GameInfo registration() {
    return {6, "Game6_Find", {"找一找", "Busca", "Procure"}, "magnifying_glass", ui::colors::teal, &buildScene};
}

} // namespace zintaro::find
