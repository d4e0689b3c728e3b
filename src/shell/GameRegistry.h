#pragma once
// The games as the menu and the scene list know them. Each game folder
// (src/games/<game>/Registration.cpp) describes its game once: its number on the menu, its
// scene name, its title in the three languages, the menu's picture and colour, and the function
// that builds its scene.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "shell/Localized.h"

namespace engine { class Runtime; }

namespace zintaro {

struct GameInfo {
    int number = 0;            // 1, 2, …: the position on the menu
    std::string sceneName;     // "Game5_Memory"
    Localized title;           // the menu's label
    std::string picture;       // catalogue name of the menu button's picture
    engine::Color color;       // the menu button's colour
    std::function<void()> buildScene; // builds the game's scene (required)
    // Pictures the scene draws, drawn ahead while the menu is quiet so its first frame is quick.
    std::vector<std::string> pictures;
    // Anything else the scene would make at its start, begun after the pictures in the same
    // quiet time (on the main thread: a long job hands its work to a worker).
    std::function<void()> makeAhead;
};

class GameRegistry {
public:
    // Adds the game at info.number, any number from 1 on. The same game (same scene name) added
    // again replaces its entry; a number below 1, a number another game has or a game without a
    // scene builder is logged and ignored.
    static void add(GameInfo info);
    // Forgets every game (the build's list comes back with addAllGames, games/GameList.h).
    static void clear();
    // The game at a menu position, or null when no game has that number.
    static const GameInfo* byNumber(int number);
    // The registered games in menu order (by number).
    static std::vector<const GameInfo*> all();
    // Registers every game's scene with the runtime.
    static void registerScenes(engine::Runtime& runtime);
};

} // namespace zintaro
