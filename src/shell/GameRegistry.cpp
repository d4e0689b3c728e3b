/*
 * Keeps one table of games, keyed by menu number, which the menu lookups and the scene
 * registration both read. add checks an entry before it touches the table, so a refused game
 * leaves the earlier one as it was. registerScenes walks the table once, so games have to be added
 * before it runs.
 */
#include "shell/GameRegistry.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace zintaro {
namespace {
// By number, so the menu's order is the map's. Entries are never moved, so the pointers handed
// out stay valid while the game stays registered.
std::map<int, GameInfo>& table() {
    // Built on first use, so add also works when it is called from another source file's static
    // initialisers.
    static std::map<int, GameInfo> games;
    return games;
}
} // namespace

void GameRegistry::add(GameInfo info) {
    if (info.number < 1) {
        engine::Log::warning(engine::Log::cat("GameRegistry: game '", info.sceneName, "' has no menu position (",
                                              info.number, ")"));
        return;
    }
    if (!info.buildScene) {
        engine::Log::warning(engine::Log::cat("GameRegistry: game '", info.sceneName, "' has no scene builder"));
        return;
    }
    auto& games = table();
    const auto at = games.find(info.number);
    if (at == games.end()) {
        games.emplace(info.number, std::move(info));
        return;
    }
    if (at->second.sceneName != info.sceneName) {
        engine::Log::warning(engine::Log::cat("GameRegistry: menu position ", info.number, " is taken by '",
                                              at->second.sceneName, "'; game '", info.sceneName, "' is left out"));
        return;
    }
    // Assigned in place, so a pointer handed out earlier now shows the new data.
    at->second = std::move(info);
}

// Pointers obtained from byNumber or all dangle after this.
void GameRegistry::clear() { table().clear(); }

const GameInfo* GameRegistry::byNumber(int number) {
    const auto at = table().find(number);
    return at != table().end() ? &at->second : nullptr;
}

std::vector<const GameInfo*> GameRegistry::all() {
    std::vector<const GameInfo*> games;
    for (const auto& [number, game] : table()) games.push_back(&game);
    return games;
}

void GameRegistry::registerScenes(engine::Runtime& runtime) {
    for (const GameInfo* game : all()) runtime.registerScene(game->sceneName, game->buildScene);
}

} // namespace zintaro
