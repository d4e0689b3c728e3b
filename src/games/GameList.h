#pragma once
// Every game of the build. The build makes the list from the folders under src/games that hold
// a Registration.cpp (each defines zintaro::<folder>::registration()), so adding a game is
// adding its folder.
#include "shell/GameRegistry.h"

namespace engine { class Runtime; }

namespace zintaro {

// Adds every game folder's registration to the GameRegistry.
void addAllGames();
// addAllGames, then registers every game's scene with the runtime.
void registerGameScenes(engine::Runtime& runtime);

} // namespace zintaro
