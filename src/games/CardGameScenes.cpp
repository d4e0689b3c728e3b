/*
 * Binds each scene name to its builder function, which is passed on here without being called.
 */
#include "games/CardGameScenes.h"

#include "engine/core/Runtime.h"

namespace zintaro {

void registerCardGameScenes(engine::Runtime& runtime) {
    runtime.registerScene("Game5_Memory", buildGame5_MemoryScene);
    runtime.registerScene("Game10_Memory2", buildGame10_Memory2Scene);
    runtime.registerScene("Game11_Mines", buildGame11_MinesScene);
}

} // namespace zintaro
