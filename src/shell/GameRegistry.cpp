/*
 * Keeps one optional entry per menu number in a fixed table that add fills and the other methods
 * read. A game has to be added before registerScenes runs, since that call registers what the
 * table holds at that moment.
 */
#include "shell/GameRegistry.h"

#include <array>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace zintaro {
namespace {
// Built on first use, so add works even when it is called from another file's static initialiser.
std::array<std::optional<GameInfo>, GameRegistry::kGameCount>& table() {
    static std::array<std::optional<GameInfo>, GameRegistry::kGameCount> games;
    return games;
}
} // namespace

void GameRegistry::add(GameInfo info) {
    if (info.number < 1 || info.number > kGameCount) {
        engine::Log::warning(engine::Log::cat("GameRegistry: game '", info.sceneName, "' has no menu position (",
                                              info.number, ")"));
        return;
    }
    table()[info.number - 1] = std::move(info);
}

// The pointer leads into the table itself: adding the same number again changes what it shows.
const GameInfo* GameRegistry::byNumber(int number) {
    if (number < 1 || number > kGameCount) return nullptr;
    const auto& slot = table()[number - 1];
    return slot ? &*slot : nullptr;
}

std::vector<const GameInfo*> GameRegistry::all() {
    std::vector<const GameInfo*> games;
    for (const auto& slot : table())
        if (slot) games.push_back(&*slot);
    return games;
}

void GameRegistry::registerScenes(engine::Runtime& runtime) {
    for (const GameInfo* game : all())
        if (game->playable()) runtime.registerScene(game->sceneName, game->buildScene);
}

} // namespace zintaro
