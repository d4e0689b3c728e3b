/*
 * Builds the registry entry for this game, joining its titles, icon, colour and scene builder to
 * the names of the animal pictures.
 */
#include "engine/gfx/PictureCatalog.h"
#include "games/memory/MemoryScene.h"
#include "shell/GameRegistry.h"
#include "shell/UiKit.h"

namespace zintaro::memory {

GameInfo registration() {
    GameInfo info{5, "Game5_Memory", {"翻牌配对", "Parejas", "Pares"}, "elephant", ui::colors::green, &buildScene};
    info.pictures = engine::PictureCatalog::namesInCategory(engine::PictureCategory::Animals); // the cards
    return info;
}

} // namespace zintaro::memory
