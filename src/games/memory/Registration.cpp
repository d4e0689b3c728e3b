#include "games/GameList.h"
#include "games/memory/MemoryScene.h"
#include "shell/UiKit.h"

namespace zintaro::memory {

GameInfo registration() {
    return {5, "Game5_Memory", {"翻牌配对", "Parejas", "Pares"}, "elephant", ui::colors::green, &buildScene};
}

} // namespace zintaro::memory
