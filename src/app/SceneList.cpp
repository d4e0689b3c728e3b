#include "app/SceneList.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsDemo.h"
#include "games/GameList.h"
#include "shell/Scenes.h"

namespace zintaro {

// Position 0 is the start screen and position 1 the main menu (the start screen's play button
// loads position 1). The games follow under the names the menu loads ("Game1_Guess" …
// "Game12_Cup"), from the game folders' registrations (the GameRegistry).
void registerScenes(engine::Runtime& runtime) {
    runtime.registerScene(kStartScene, buildStartScene);
    runtime.registerScene("MainMenu", buildMainMenuScene);
    runtime.registerScene("ParentalScreen", buildParentalScene);
    registerGameScenes(runtime);
    // Engine demonstrations, loaded by name only (--scene PhysicsDemo).
    runtime.registerScene(engine::kPhysicsDemoScene, engine::buildPhysicsDemoScene, false);
}

} // namespace zintaro
