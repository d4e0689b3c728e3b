#pragma once
// The twelve games as the menu and the scene list know them. Each game folder
// (src/games/<game>/Registration.cpp) describes its game once: its number on the menu, its
// scene name, its title in the three languages, the menu's picture and colour, and the function
// that builds its scene (empty while the game is not in the build yet).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "shell/Localized.h"

namespace engine { class Runtime; }

namespace zintaro {

struct GameInfo {
    int number = 0;            // 1..12, the position on the menu
    std::string sceneName;     // "Game5_Memory"
    Localized title;           // the menu's label
    std::string picture;       // catalogue name of the menu button's picture
    engine::Color color;       // the menu button's colour
    std::function<void()> buildScene; // empty: not in this build yet
    // Pictures the scene draws, drawn ahead while the menu is quiet so its first frame is quick.
    std::vector<std::string> pictures;

    bool playable() const { return static_cast<bool>(buildScene); }
};

class GameRegistry {
public:
    static constexpr int kGameCount = 12;

    // Adds or replaces the game with info.number (1..12); anything else is logged and ignored.
    static void add(GameInfo info);
    // The game at a menu position, or null when no game has that number.
    static const GameInfo* byNumber(int number);
    // The registered games in menu order.
    static std::vector<const GameInfo*> all();
    // Registers the scene of every playable game with the runtime.
    static void registerScenes(engine::Runtime& runtime);
};

} // namespace zintaro
